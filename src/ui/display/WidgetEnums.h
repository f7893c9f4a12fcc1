#pragma once

#include "api/ConnectionError.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// How a reference to another record is shown by `DependencyLabel`.
enum class DependencyState {
    active,   ///< the referenced record exists and is not deleted
    deleted,  ///< it exists and carries `deleted_at`
    unset,    ///< no reference, or the record is not among the loaded ones
};

/// The state of a reference: `unset` without a reference or when the record was not found.
inline DependencyState dependencyStateOf(bool found, bool isDeleted) {
    if (!found)
        return DependencyState::unset;
    return isDeleted ? DependencyState::deleted : DependencyState::active;
}

/// `DependencyState` for QML: DependencyState.Active, .Deleted, .Unset.
namespace dependency_state_qml {
Q_NAMESPACE
QML_NAMED_ELEMENT(DependencyState)
enum Value {
    Active = int(DependencyState::active),
    Deleted = int(DependencyState::deleted),
    Unset = int(DependencyState::unset),
};
Q_ENUM_NS(Value)
} // namespace dependency_state_qml

/// `ConnectionErrorType` for QML: ConnectionErrorType.NoNetwork, .ServerUnavailable.
namespace connection_error_type_qml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ConnectionErrorType)
enum Value {
    NoNetwork = int(ConnectionErrorType::noNetwork),
    ServerUnavailable = int(ConnectionErrorType::serverUnavailable),
};
Q_ENUM_NS(Value)
} // namespace connection_error_type_qml

} // namespace tournel
