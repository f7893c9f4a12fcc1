#include "Pairing.h"

#include "StoreFields.h"

#include <QRandomGenerator>

namespace tournel::devserver {

namespace {
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no 0/O, 1/I

std::string iso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs).toStdString(); }
} // namespace

std::string randomToken(std::size_t length, std::string_view alphabet) {
    std::string out;
    out.reserve(length);
    auto* rng = QRandomGenerator::system();
    for (std::size_t i = 0; i < length; ++i)
        out.push_back(alphabet[rng->bounded(static_cast<quint32>(alphabet.size()))]);
    return out;
}

std::string htmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

PairingRegistry::PairingRegistry(
    PairingOptions options, std::function<void(const std::string&, const std::string&)> onClaim)
    : _options(std::move(options)), _onClaim(std::move(onClaim)) {}

std::string PairingRegistry::_statusOf(Session& s, const QDateTime& now) {
    if (s.state == State::Pending && _options.autoApproveSeconds >= 0 &&
        s.createdAt.msecsTo(now) >= qint64(_options.autoApproveSeconds) * 1000) {
        s.state = State::Approved;
        s.employeeName = _options.employeeName;
    }
    switch (s.state) {
    case State::Rejected: return "REJECTED";
    case State::Claimed: return "APPROVED";
    default: break;
    }
    if (now > s.expiresAt)
        return "EXPIRED";
    return s.state == State::Approved ? "APPROVED" : "PENDING";
}

PairingRegistry::Session* PairingRegistry::_byCode(const std::string& code) {
    for (auto& [id, s] : _sessions)
        if (s.code == code)
            return &s;
    return nullptr;
}

Json PairingRegistry::start(const Json& body) {
    const std::string slug = fields::reqText(body, "app_slug");
    if (slug.empty())
        throw HttpError{400, "app_slug must not be empty"};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::lock_guard lock(_mutex);
    // Forget sessions that ended long ago.
    for (auto it = _sessions.begin(); it != _sessions.end();)
        it = it->second.expiresAt.secsTo(now) > 3600 ? _sessions.erase(it) : std::next(it);
    Session s;
    s.id = randomToken(32);
    do {
        s.code = randomToken(6, kCodeAlphabet);
    } while (_byCode(s.code));
    s.claimToken = randomToken(48);
    s.appSlug = slug;
    s.createdAt = now;
    s.expiresAt = now.addSecs(_options.sessionTtlSeconds);
    Json out;
    out["session_id"] = s.id;
    out["pairing_code"] = s.code;
    out["claim_token"] = s.claimToken;
    out["expires_at"] = iso(s.expiresAt);
    _sessions[s.id] = std::move(s);
    return out;
}

Json PairingRegistry::status(const std::string& sessionId) {
    std::lock_guard lock(_mutex);
    auto it = _sessions.find(sessionId);
    if (it == _sessions.end())
        throw HttpError{404, "Unknown pairing session"};
    Json out;
    out["status"] = _statusOf(it->second, QDateTime::currentDateTimeUtc());
    out["expires_at"] = iso(it->second.expiresAt);
    return out;
}

Json PairingRegistry::claim(const std::string& sessionId, const Json& body) {
    const std::string token = fields::reqText(body, "claim_token");
    std::string apiKey, employee;
    Json out;
    {
        std::lock_guard lock(_mutex);
        auto it = _sessions.find(sessionId);
        if (it == _sessions.end())
            throw HttpError{404, "Unknown pairing session"};
        Session& s = it->second;
        if (token != s.claimToken)
            throw HttpError{403, "Invalid claim token"};
        if (s.state == State::Claimed)
            throw HttpError{410, "Credentials already claimed"};
        const std::string status = _statusOf(s, QDateTime::currentDateTimeUtc());
        if (status == "EXPIRED")
            throw HttpError{410, "Session expired"};
        if (status == "REJECTED")
            throw HttpError{403, "Session rejected by admin"};
        if (status != "APPROVED")
            throw HttpError{409, "Session not approved yet"};
        s.state = State::Claimed;
        apiKey = "tnl_" + randomToken(48);
        employee = s.employeeName;
        out["employee_id"] = "emp-" + compactSlug(employee);
        out["employee_name"] = employee;
        out["api_key"] = apiKey;
        out["app_slug"] = s.appSlug;
        out["company_id"] = Store::companyId();
    }
    _onClaim(apiKey, employee);
    return out;
}

bool PairingRegistry::approve(const std::string& code, const std::string& employeeName) {
    std::lock_guard lock(_mutex);
    Session* s = _byCode(code);
    if (!s || _statusOf(*s, QDateTime::currentDateTimeUtc()) != "PENDING")
        return false;
    s->state = State::Approved;
    s->employeeName = employeeName.empty() ? _options.employeeName : employeeName;
    return true;
}

bool PairingRegistry::reject(const std::string& code) {
    std::lock_guard lock(_mutex);
    Session* s = _byCode(code);
    if (!s || _statusOf(*s, QDateTime::currentDateTimeUtc()) != "PENDING")
        return false;
    s->state = State::Rejected;
    return true;
}

std::vector<PairingRegistry::Pending> PairingRegistry::pending() {
    std::lock_guard lock(_mutex);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<Pending> out;
    for (auto& [id, s] : _sessions)
        if (_statusOf(s, now) == "PENDING")
            out.push_back({s.code, s.appSlug, iso(s.expiresAt), now.secsTo(s.expiresAt)});
    return out;
}

std::string PairingRegistry::approvalPage(const std::string& formToken) {
    const auto sessions = pending();
    std::string html = R"(<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>Tournel — appairage</title>)";
    if (sessions.empty())
        html += R"(<meta http-equiv="refresh" content="3">)";
    html += R"(<style>
body{font-family:sans-serif;margin:2rem;color:#3B1F1C}
table{border-collapse:collapse}td,th{padding:.5rem 1rem;border-bottom:1px solid #ddd;text-align:left}
.code{font:bold 1.6rem monospace;letter-spacing:.2rem}
button{padding:.4rem 1rem;margin-right:.3rem}.ok{background:#2e7d32;color:#fff}.no{background:#c62828;color:#fff}
</style></head><body>
<h1>Demandes d'appairage / Pairing requests</h1>
)";
    if (sessions.empty()) {
        html += "<p>Aucune demande en attente. / No pending request.</p>";
    } else {
        html += "<p><a href=\"/\">Actualiser / Refresh</a></p><table><tr><th>Code</th><th>Application</th>"
                "<th>Expire dans / Expires in</th><th>Employé / Employee</th></tr>";
        for (const auto& p : sessions) {
            const std::string code = htmlEscape(p.code);
            html += "<tr><td class=\"code\">" + code + "</td><td>" + htmlEscape(p.appSlug) + "</td><td>" +
                    std::to_string(p.secondsLeft / 60) + " min " + std::to_string(p.secondsLeft % 60) +
                    " s</td><td><form method=\"post\" action=\"/pairing/decide\">"
                    "<input type=\"hidden\" name=\"token\" value=\"" + htmlEscape(formToken) + "\">"
                    "<input type=\"hidden\" name=\"code\" value=\"" + code + "\">"
                    "<input name=\"employee_name\" value=\"" + htmlEscape(_options.employeeName) + "\">"
                    " <button class=\"ok\" name=\"decision\" value=\"approve\">Approuver / Approve"
                    "</button><button class=\"no\" name=\"decision\" value=\"reject\">Rejeter / Reject"
                    "</button></form></td></tr>";
        }
        html += "</table>";
    }
    html += "</body></html>\n";
    return html;
}

} // namespace tournel::devserver
