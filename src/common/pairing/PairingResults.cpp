/*
 * Parses the pairing server's start and claim answers strictly. TextObject parses the body once
 * with simdjson and requires an object at the top. It hands out members only as strings and throws
 * PairingFormatError naming the key otherwise. Each fromJson reads its required keys through it.
 */
#include "pairing/PairingResults.h"

#include "pairing/PairingException.h"

#include <simdjson.h>


namespace tournel {

namespace {

// The answer's object and its text members; anything else is a format error.
class TextObject {
public:
    explicit TextObject(const QByteArray& body) {
        simdjson::dom::element root;
        if (_parser.parse(body.constData(), size_t(body.size())).get(root))
            throw PairingFormatError(QString(), QStringLiteral("not valid JSON"));
        if (root.get(_object))
            throw PairingFormatError(QString(), QStringLiteral("expected an object"));
    }

    QString text(const char* key) const {
        simdjson::dom::element value;
        if (_object.at_key(key).get(value))
            throw PairingFormatError(QString::fromLatin1(key), QStringLiteral("missing"));
        std::string_view view;
        if (value.get(view))
            throw PairingFormatError(QString::fromLatin1(key), QStringLiteral("expected a string"));
        return QString::fromUtf8(view.data(), qsizetype(view.size()));
    }

private:
    // The parser owns the parsed document that _object refers into, so both are kept together for
    // the object's lifetime.
    simdjson::dom::parser _parser;
    simdjson::dom::object _object;
};

} // namespace

PairingStartResult PairingStartResult::fromJson(const QByteArray& body) {
    const TextObject object(body);
    PairingStartResult result;
    result.sessionId = object.text("session_id");
    result.pairingCode = object.text("pairing_code");
    result.claimToken = object.text("claim_token");
    const QString expires = object.text("expires_at");
    result.expiresAt = QDateTime::fromString(expires, Qt::ISODateWithMs);
    // A time that does not parse gives an invalid QDateTime, which becomes a format error on
    // expires_at.
    if (!result.expiresAt.isValid())
        throw PairingFormatError(QStringLiteral("expires_at"), QStringLiteral("expected an ISO-8601 time"));
    // Kept in UTC whatever offset the text carried: "…T12:00:00+02:00" is stored as 10:00 UTC.
    result.expiresAt = result.expiresAt.toUTC();
    return result;
}

PairingClaimResult PairingClaimResult::fromJson(const QByteArray& body) {
    const TextObject object(body);
    // These three keys are only checked to be present texts; their values are dropped.
    for (const char* key : {"employee_id", "app_slug", "company_id"})
        object.text(key);
    PairingClaimResult result;
    result.employeeName = object.text("employee_name");
    result.apiKey = object.text("api_key");
    return result;
}

} // namespace tournel
