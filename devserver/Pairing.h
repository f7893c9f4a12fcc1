#pragma once

// Pairing sessions of the stand-in identity server: a workstation starts a session, shows its
// 6-character code, an administrator approves or rejects it, and the workstation claims its
// API key once with the claim token.

#include "Store.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tournel::devserver {

struct PairingOptions {
    int sessionTtlSeconds = 600;
    int autoApproveSeconds = -1;  // < 0: an administrator decides
    std::string employeeName = "Camille Payet";
};

class PairingRegistry {
public:
    /// `onClaim` registers the key handed out by a successful claim with the admin API.
    PairingRegistry(PairingOptions options,
                    std::function<void(const std::string& apiKey, const std::string& employee)> onClaim);

    Json start(const Json& body);  // the 201 answer
    Json status(const std::string& sessionId);
    Json claim(const std::string& sessionId, const Json& body);

    /// Approves or rejects the pending session with this code; false when there is none.
    bool approve(const std::string& code, const std::string& employeeName = {});
    bool reject(const std::string& code);

    struct Pending {
        std::string code, appSlug, expiresAt;
        qint64 secondsLeft;
    };
    std::vector<Pending> pending();

    /// The administrator's approval page; `formToken` guards its forms.
    std::string approvalPage(const std::string& formToken);

private:
    enum class State { Pending, Approved, Rejected, Claimed };
    struct Session {
        std::string id, code, claimToken, appSlug, employeeName;
        QDateTime createdAt, expiresAt;
        State state = State::Pending;
    };

    /// Applies auto-approval and returns the status text of the session.
    std::string _statusOf(Session& s, const QDateTime& now);
    Session* _byCode(const std::string& code);

    PairingOptions _options;
    std::function<void(const std::string&, const std::string&)> _onClaim;
    std::mutex _mutex;
    std::map<std::string, Session> _sessions;
};

/// Random text from a cryptographic source, over the given alphabet.
std::string randomToken(std::size_t length, std::string_view alphabet = "0123456789abcdef");

/// HTML-escapes a text.
std::string htmlEscape(const std::string& text);

} // namespace tournel::devserver
