/*
 * Builds the attribution table's rows from a PlanningState and serves them to views by column and
 * role. setState either rebuilds every row through _reset, or, when only the pending changes
 * differ, recomputes just the affected rows through _updateRows. Each Row keeps an index into the
 * state's client list and a sparse list of operator cells, which _computeRow fills from the
 * client's week machines. Two hashes map a client id and a machine serial to row indices: _reset
 * fills both, and _updateRows only reads the serial index to find the rows to recompute.
 */
#include "AttributionTableModel.h"

#include "ClientAssignments.h"
#include "OperatorColors.h"
#include "SnapshotChanges.h"

namespace tournel {

using attribution::changedSerials;
using attribution::sameListsAndRoutes;

AttributionTableModel::AttributionTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void AttributionTableModel::setState(const PlanningState& state) {
    // The old state is copied before it is replaced, so the comparison and the changed-serials
    // diff can still read its pending changes.
    const PlanningState previous = _state;
    _state = state;
    // With the same lists and routes, the rows, columns and serial index stay valid and can be
    // patched in place; anything else may move clients or operators, so the model resets.
    if (sameListsAndRoutes(previous, state)) {
        // Identical pending changes alter nothing shown, so no row and no stateChanged signal is
        // emitted.
        if (previous.pendingChanges() == state.pendingChanges())
            return;
        _updateRows(previous.pendingChanges());
    } else {
        _reset();
    }
    emit stateChanged();
}

void AttributionTableModel::setSelectedClientId(const QString& clientId) {
    if (clientId == _selectedClientId)
        return;
    const QString previous = _selectedClientId;
    _selectedClientId = clientId;
    // Both the old and the new selection repaint, and only SelectedRole is named so views re-read
    // just that role.
    for (const QString& id : {previous, clientId}) {
        for (int row : _rowsByClient.value(id))
            _emitRowChanged(row, {SelectedRole});
    }
    emit selectedClientIdChanged();
}

void AttributionTableModel::_reset() {
    // emptyChanged fires only when emptiness flips: 0 rows to 3 emits, 3 rows to 5 does not.
    const bool wasEmpty = _rows.isEmpty();
    beginResetModel();
    _rows.clear();
    _rowsByClient.clear();
    _rowsBySerial.clear();
    const QList<Client>& clients = _state.clients();
    const bool creation = _state.isCreationMode();
    // The client count is an upper bound, since creation mode may skip clients.
    _rows.reserve(clients.size());
    _rowsByClient.reserve(clients.size());
    _rowsBySerial.reserve(_state.machineCount());
    for (qsizetype i = 0; i < clients.size(); ++i) {
        // Skipped clients make row and client indices differ: clients [A, B deleted, C] give row 0
        // for client 0 and row 1 for client 2.
        if (creation && clients[i].deletedAt)
            continue;
        Row row;
        row.clientIndex = i;
        _rows.append(row);
        const int index = int(_rows.size() - 1);
        // A client id listed twice maps to two rows; rowOfClient answers the first.
        _rowsByClient[clients[i].clientId].append(index);
        // Only the reset records serials, and _updateRows relies on that index being complete.
        _computeRow(index, true);
    }
    endResetModel();
    if (wasEmpty != _rows.isEmpty())
        emit emptyChanged();
}

void AttributionTableModel::_updateRows(const PendingChanges& previous) {
    QSet<int> touched;
    // Serials that no row depends on are skipped.
    for (const QString& serial : changedSerials(previous, _state.pendingChanges())) {
        const auto it = _rowsBySerial.constFind(serial);
        if (it == _rowsBySerial.cend())
            continue;
        // The set merges rows, so a row hit by several changed serials is recomputed and reported
        // once.
        for (int row : *it)
            touched.insert(row);
    }
    for (int row : touched) {
        // The machines of each row are unchanged here, so the serial index is kept as it is.
        _computeRow(row, false);
        // No roles are named, because counts, pending marks and both flags may all change.
        _emitRowChanged(row);
    }
}

void AttributionTableModel::_computeRow(int index, bool indexSerials) {
    using namespace attribution;
    Row& row = _rows[index];
    const Client& client = _state.clients()[row.clientIndex];
    row.cells.clear();
    // Week scope, each serial once, so a serial duplicated by the server is counted once.
    for (const Machine* machine : clientMachines(_state, client.clientId, MachineScope::Week)) {
        const QString& serial = machine->serialNumber;
        if (indexSerials)
            _rowsBySerial[serial].append(index);
        const std::optional<QString> operatorId = _state.effectiveOperatorOf(serial);
        // A machine without an effective operator adds no cell, though assignmentOf still weighs
        // it for the unassigned flag.
        if (!operatorId || operatorId->isEmpty())
            continue;
        const qsizetype position = _state.operatorPosition(*operatorId);
        // An operator missing from the state's operator list has no column, so its machines go
        // uncounted.
        if (position < 0)
            continue;
        // A machine given to the operator by a pending change marks the operator's cell.
        const bool pending = _state.hasPendingChange(serial);
        // Cells are kept in machine order, not column order; the search finds the cell already
        // opened for this column.
        auto cell = std::find_if(row.cells.begin(), row.cells.end(),
                                 [&](const OperatorCell& c) { return c.position == position; });
        if (cell == row.cells.end()) {
            row.cells.append({position, 0, false});
            cell = row.cells.end() - 1;
        }
        ++cell->count;
        // The mark sticks: two machines of one operator, one pending, give a cell with count 2 and
        // pending true.
        cell->pending = cell->pending || pending;
    }
    const ClientAssignment assignment = assignmentOf(_state, client.clientId, MachineScope::Week);
    row.multiOperator = assignment.isMultiOperator();
    row.unassigned = assignment.unassigned;
}

const AttributionTableModel::OperatorCell* AttributionTableModel::_cell(const Row& row, int column) const {
    // Column 4 reads position 2; null means the client has no machine there, which data shows as
    // 0.
    const qsizetype position = column - FirstOperatorColumn;
    for (const OperatorCell& cell : row.cells) {
        if (cell.position == position)
            return &cell;
    }
    return nullptr;
}

void AttributionTableModel::_emitRowChanged(int row, const QList<int>& roles) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), roles);
}

int AttributionTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

int AttributionTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FirstOperatorColumn + _state.operatorCount();
}

QVariant AttributionTableModel::data(const QModelIndex& index, int role) const {
    // Invalid indices and child indices are refused, which keeps the row and operator lookups
    // below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = _rows[index.row()];
    const Client& client = _state.clients()[row.clientIndex];
    const int column = index.column();
    // These roles describe the whole row and answer the same in every column.
    switch (role) {
    case KindRole:
        // Clamped: column 0 gives 0, 1 gives 1, and 5 gives FirstOperatorColumn.
        return std::min(column, int(FirstOperatorColumn));
    case ClientIdRole:
        return client.clientId;
    case NameRole:
        return client.name;
    case DeletedRole:
        return client.deletedAt.has_value();
    case MultiOperatorRole:
        return row.multiOperator;
    case UnassignedRole:
        return row.unassigned;
    case NoPositionRole:
        // A client missing either coordinate has no position.
        return !client.latitude || !client.longitude;
    case SelectedRole:
        // An empty selection selects no row, even a client with an empty id.
        return !_selectedClientId.isEmpty() && client.clientId == _selectedClientId;
    case MachineCountRole:
        return client.machineCount;
    default:
        break;
    }
    if (column < FirstOperatorColumn) {
        // The operator roles read as an empty cell, so that a reused cell never reads nothing.
        switch (role) {
        case Qt::DisplayRole:
            // The machines column shows the server's count, not the counted week machines.
            return column == ClientColumn ? QVariant(client.name) : QVariant(client.machineCount);
        case CountRole:
            return 0;
        case PendingForOperatorRole:
            return false;
        case OperatorIdRole:
            return QString();
        case OperatorColorRole:
            return QColor(Qt::transparent);
        default:
            return {};
        }
    }
    const qsizetype position = column - FirstOperatorColumn;
    const OperatorCell* cell = _cell(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case CountRole:
        return cell ? cell->count : 0;
    case PendingForOperatorRole:
        return cell && cell->pending;
    case OperatorIdRole:
        return _state.operators()[position].employeeId;
    case OperatorColorRole:
        return operatorColorAt(position);
    default:
        return {};
    }
}

QVariant AttributionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers exist; a vertical one or an out-of-range section gives nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == KindRole)
        return std::min(section, int(FirstOperatorColumn));
    if (section == ClientColumn)
        return role == Qt::DisplayRole ? QVariant(tr("Client")) : QVariant();
    if (section == MachinesColumn)
        return role == Qt::DisplayRole ? QVariant(tr("Machines")) : QVariant();
    const qsizetype position = section - FirstOperatorColumn;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return _state.operators()[position].name;
    case OperatorIdRole:
        return _state.operators()[position].employeeId;
    case OperatorColorRole:
        return operatorColorAt(position);
    default:
        return {};
    }
}

QHash<int, QByteArray> AttributionTableModel::roleNames() const {
    return {
        {Qt::DisplayRole, "display"},
        {KindRole, "kind"},
        {ClientIdRole, "clientId"},
        {NameRole, "name"},
        {DeletedRole, "deleted"},
        {MultiOperatorRole, "multiOperator"},
        {UnassignedRole, "unassigned"},
        {NoPositionRole, "noPosition"},
        {SelectedRole, "selected"},
        {MachineCountRole, "machineCount"},
        {OperatorIdRole, "operatorId"},
        {OperatorColorRole, "operatorColor"},
        {CountRole, "count"},
        {PendingForOperatorRole, "pendingForOperator"},
    };
}

int AttributionTableModel::rowOfClient(const QString& clientId) const {
    const auto it = _rowsByClient.constFind(clientId);
    // -1 both for an unknown id and for one with no rows.
    return it == _rowsByClient.cend() || it->isEmpty() ? -1 : it->first();
}

} // namespace tournel
