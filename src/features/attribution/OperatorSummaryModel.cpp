#include "OperatorSummaryModel.h"

#include "OperatorColors.h"
#include "SnapshotChanges.h"

namespace tournel {

using attribution::changedSerials;
using attribution::sameListsAndRoutes;

OperatorSummaryModel::OperatorSummaryModel(QObject* parent) : QAbstractListModel(parent) {}

void OperatorSummaryModel::setState(const PlanningState& state) {
    const bool sameWeek = sameListsAndRoutes(state, _state);
    if (sameWeek && state.pendingChanges() == _state.pendingChanges())
        return;
    const PlanningState previous = _state;
    _state = state;
    if (sameWeek) {
        _applyPendingChanges(previous.pendingChanges());
    } else {
        beginResetModel();
        _computeEffectiveWorkloads();
        endResetModel();
    }
    emit stateChanged();
}

void OperatorSummaryModel::_computeEffectiveWorkloads() {
    const QList<Operator>& operators = _state.operators();
    _workloads.clear();
    _workloads.reserve(operators.size());
    for (qsizetype i = 0; i < operators.size(); ++i)
        _workloads.append({operators[i].employeeId, operators[i].name, operatorColorAt(i)});
    _tallies = QList<Tally>(operators.size());
    _machinesBySerial.clear();

    const bool creation = _state.isCreationMode();
    const QList<Machine>& machines = _state.machines();
    _machinesBySerial.reserve(machines.size());
    for (qsizetype i = 0; i < machines.size(); ++i) {
        if (creation && machines[i].deletedAt)
            continue;
        _machinesBySerial[machines[i].serialNumber].append(i);
        _count(i, _state.pendingChanges(), +1);
    }
    for (qsizetype i = 0; i < _workloads.size(); ++i)
        _refreshWorkload(i);
}

void OperatorSummaryModel::_applyPendingChanges(const PendingChanges& previous) {
    QSet<qsizetype> touched;
    for (const QString& serial : changedSerials(previous, _state.pendingChanges())) {
        const auto it = _machinesBySerial.constFind(serial);
        if (it == _machinesBySerial.cend())
            continue;
        for (qsizetype index : *it) {
            touched.insert(_count(index, previous, -1));
            touched.insert(_count(index, _state.pendingChanges(), +1));
        }
    }
    touched.remove(-1);
    for (qsizetype position : touched) {
        const OperatorWorkload before = _workloads[position];
        _refreshWorkload(position);
        if (!(before == _workloads[position]))
            emit dataChanged(index(int(position)), index(int(position)));
    }
}

qsizetype OperatorSummaryModel::_count(qsizetype index, const PendingChanges& pending, int sign) {
    const Machine& machine = _state.machines()[index];
    // A pending change names the operator (the empty text: none); otherwise the first route
    // holding the machine does.
    const QString* operatorId = nullptr;
    const QString* pendingValue = pending.find(machine.serialNumber);
    if (pendingValue) {
        operatorId = pendingValue;
    } else if (const RouteModel* route = _state.firstRouteWithMachine(machine.serialNumber)) {
        if (route->employeeId)
            operatorId = &*route->employeeId;
    }
    if (!operatorId || operatorId->isEmpty())
        return -1;
    const qsizetype position = _state.operatorPosition(*operatorId);
    if (position < 0)
        return -1;
    OperatorWorkload& workload = _workloads[position];
    Tally& tally = _tallies[position];
    workload.machineCount += sign;
    if (machine.clientId) {
        int& count = tally.machinesByClient[*machine.clientId];
        count += sign;
        if (count == 0)
            tally.machinesByClient.remove(*machine.clientId);
    }
    if (pendingValue)
        tally.pendingMachines += sign;
    return position;
}

void OperatorSummaryModel::_refreshWorkload(qsizetype position) {
    OperatorWorkload& workload = _workloads[position];
    workload.clientCount = int(_tallies[position].machinesByClient.size());
    workload.hasPending = _tallies[position].pendingMachines > 0;
}

int OperatorSummaryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_workloads.size());
}

QVariant OperatorSummaryModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OperatorWorkload& w = _workloads[index.row()];
    switch (role) {
    case OperatorIdRole:
        return w.operatorId;
    case Qt::DisplayRole:
    case NameRole:
        return w.name;
    case ColorRole:
        return w.color;
    case MachineCountRole:
        return w.machineCount;
    case ClientCountRole:
        return w.clientCount;
    case HasPendingRole:
        return w.hasPending;
    default:
        return {};
    }
}

QHash<int, QByteArray> OperatorSummaryModel::roleNames() const {
    return {
        {OperatorIdRole, "operatorId"}, {NameRole, "name"},
        {ColorRole, "operatorColor"},   {MachineCountRole, "machineCount"},
        {ClientCountRole, "clientCount"}, {HasPendingRole, "hasPending"},
    };
}

} // namespace tournel
