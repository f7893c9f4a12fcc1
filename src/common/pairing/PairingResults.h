#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tournel {

/// The start answer: all four keys are required texts.
struct PairingStartResult {
    QString sessionId;    ///< `session_id`, used in the status and claim paths
    QString pairingCode;  ///< `pairing_code`, shown to the user
    QString claimToken;   ///< `claim_token`, proves the right to claim once
    QDateTime expiresAt;  ///< `expires_at`, after which the session is void (UTC)

    /// Reads the answer body strictly; throws PairingFormatError naming the bad key.
    static PairingStartResult fromJson(const QByteArray& body);
};

/// The claim answer: it must carry `employee_id`, `employee_name`, `api_key`, `app_slug` and
/// `company_id` as texts; two of them are kept.
struct PairingClaimResult {
    QString employeeName;
    QString apiKey;

    /// Reads the answer body strictly; throws PairingFormatError naming the bad key.
    static PairingClaimResult fromJson(const QByteArray& body);
};

} // namespace tournel
