#pragma once

#include <QString>

namespace tournel {

/// Where a pairing stands. `rejected` and `expired` are final outcomes of the session itself;
/// `error` covers every other failure.
enum class PairingState {
    idle,
    starting,
    waitingApproval,
    claiming,
    completed,
    rejected,
    expired,
    error,
};

/// The state's name as written here ("waitingApproval", ...).
QString toString(PairingState state);

} // namespace tournel
