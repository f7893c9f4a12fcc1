/*
 * Lists the week's clients that have no coordinates, for chips beside the map. `setState` rebuilds
 * the list with a model reset only when the lists or routes differ; a change of pending changes
 * alone only stores the snapshot and emits `stateChanged`.
 */
#include "ClientsWithoutCoordsModel.h"

#include "SnapshotChanges.h"

namespace tournel {

ClientsWithoutCoordsModel::ClientsWithoutCoordsModel(QObject* parent) : QAbstractListModel(parent) {}

void ClientsWithoutCoordsModel::setState(const PlanningState& state) {
    // Pending changes play no part here: the same lists and routes give the same chips.
    const bool same = attribution::sameListsAndRoutes(state, _state);
    // Compared before `_state` is overwritten, because the next line replaces the old value.
    const bool samePending = state.pendingChanges() == _state.pendingChanges();
    // Stored even when nothing is rebuilt, so the next comparison and the role reads use the
    // newest snapshot.
    _state = state;
    if (same) {
        if (!samePending)
            emit stateChanged();
        return;
    }
    // The size before the reset lets `countChanged` fire only when the number of rows really
    // differs.
    const int before = count();
    beginResetModel();
    _clients.clear();
    const bool creation = _state.isCreationMode();
    for (const Client& client : _state.clientsWithoutCoords()) {
        if (creation && client.deletedAt)
            continue;
        _clients.append(client);
    }
    endResetModel();
    if (before != count())
        emit countChanged();
    emit stateChanged();
}

int ClientsWithoutCoordsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ClientsWithoutCoordsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Client& client = _clients[index.row()];
    switch (role) {
    case ClientIdRole:
        return client.clientId;
    case Qt::DisplayRole:
    case NameRole:
        return client.name;
    case MachineCountRole:
        return client.machineCount;
    case NotOnAnyRouteRole:
        // Worked out at read time from the stored snapshot, not kept in the row.
        return !_state.isClientAssigned(client.clientId);
    default:
        return {};
    }
}

QHash<int, QByteArray> ClientsWithoutCoordsModel::roleNames() const {
    return {
        {ClientIdRole, "clientId"},
        {NameRole, "name"},
        {MachineCountRole, "machineCount"},
        {NotOnAnyRouteRole, "notOnAnyRoute"},
    };
}

} // namespace tournel
