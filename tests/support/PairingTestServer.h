#pragma once

// A scripted pairing server on loopback: start, status and claim answers chosen per test, every
// request recorded.

#include "LoopbackServer.h"

#include <QDateTime>

#include <atomic>
#include <functional>
#include <string>

namespace tournel::test {

inline std::string isoUtc(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODate).toStdString();
}

inline std::string startAnswer(const std::string& code, const QDateTime& expiresAt,
                               const std::string& session = "s-1") {
    return R"({"session_id": ")" + session + R"(", "pairing_code": ")" + code +
           R"(", "claim_token": "tok-)" + session + R"(", "expires_at": ")" + isoUtc(expiresAt) + R"("})";
}

inline const std::string kClaimAnswer =
    R"({"employee_id": "e-7", "employee_name": "Ana Hoarau", "api_key": "key-123", "app_slug": "tournel", "company_id": "c-1"})";

struct PairingScript {
    CannedAnswer start{201, startAnswer("K7Q2MX", QDateTime::currentDateTimeUtc().addSecs(600))};
    /// Answer to the n-th status request (1-based).
    std::function<CannedAnswer(int)> status = [](int) { return CannedAnswer{200, R"({"status": "APPROVED"})"}; };
    CannedAnswer claim{200, kClaimAnswer};
};

class PairingTestServer {
public:
    PairingTestServer() { use(PairingScript{}); }

    void use(PairingScript script) {
        _statusCount = 0;
        server.handle([this, script](const RecordedRequest& r) {
            if (r.path.ends_with("/start"))
                return script.start;
            if (r.path.ends_with("/status"))
                return script.status(++_statusCount);
            if (r.path.ends_with("/claim"))
                return script.claim;
            return CannedAnswer{404, "{}"};
        });
    }

    int count(const std::string& suffix) const {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path.ends_with(suffix) ? 1 : 0;
        return n;
    }

    LoopbackServer server;

private:
    std::atomic<int> _statusCount{0};
};

} // namespace tournel::test
