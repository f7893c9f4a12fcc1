#include "api/Errors.h"

#include "net/ReplyWatch.h"

namespace tournel {

const char* TournelError::what() const noexcept {
    _what = text().toStdString();
    return _what.c_str();
}

QString ApiException::text() const {
    return QStringLiteral("ApiException: %1 - %2").arg(_statusCode).arg(_message);
}

QString AnswerTooLarge::text() const {
    if (_oneEntry)
        return QStringLiteral("AnswerTooLarge: an entry of the answer to %1 passed the %2 limit and was cut off")
            .arg(_request, megabytes(_limitBytes));
    return QStringLiteral("AnswerTooLarge: the answer to %1 passed the %2 limit and was cut off")
        .arg(_request, megabytes(_limitBytes));
}

QString FormatError::text() const {
    if (_path.isEmpty())
        return QStringLiteral("FormatError: ") + _detail;
    return QStringLiteral("FormatError: %1: %2").arg(_path, _detail);
}

QString errorText(const std::exception& e) {
    if (auto* own = dynamic_cast<const TournelError*>(&e))
        return own->text();
    return QString::fromUtf8(e.what());
}

QString errorText(std::exception_ptr e) {
    if (!e)
        return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return errorText(ex);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace tournel
