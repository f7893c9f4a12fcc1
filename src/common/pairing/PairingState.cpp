/*
 * Turns each PairingState into the exact name of its enumerator, for logs and messages.
 */
#include "pairing/PairingState.h"

namespace tournel {

QString toString(PairingState state) {
    switch (state) {
    case PairingState::idle: return QStringLiteral("idle");
    case PairingState::starting: return QStringLiteral("starting");
    case PairingState::waitingApproval: return QStringLiteral("waitingApproval");
    case PairingState::claiming: return QStringLiteral("claiming");
    case PairingState::completed: return QStringLiteral("completed");
    case PairingState::rejected: return QStringLiteral("rejected");
    case PairingState::expired: return QStringLiteral("expired");
    case PairingState::error: return QStringLiteral("error");
    }
    // Reached only by a value cast from outside the enumeration, since every enumerator returns
    // inside the switch; such a value reads as idle.
    return QStringLiteral("idle");
}

} // namespace tournel
