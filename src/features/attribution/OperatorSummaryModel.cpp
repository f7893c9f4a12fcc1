#include "OperatorSummaryModel.h"

#include "OperatorColors.h"

#include <QSet>

namespace tournel {

OperatorSummaryModel::OperatorSummaryModel(QObject* parent) : QAbstractListModel(parent) {}

void OperatorSummaryModel::setState(const PlanningState& state) {
    const bool sameOperators = &state.operators() == &_state.operators();
    if (sameOperators && &state.machines() == &_state.machines() && &state.routes() == &_state.routes() &&
        state.pendingChanges() == _state.pendingChanges())
        return;
    _state = state;
    QList<OperatorWorkload> workloads = _computeEffectiveWorkloads(_state);
    if (sameOperators && workloads.size() == _workloads.size()) {
        // Same chips: only those whose figures moved are reported.
        for (qsizetype i = 0; i < workloads.size(); ++i) {
            if (workloads[i] == _workloads[i])
                continue;
            _workloads[i] = workloads[i];
            emit dataChanged(index(int(i)), index(int(i)));
        }
    } else {
        beginResetModel();
        _workloads = std::move(workloads);
        endResetModel();
    }
    emit stateChanged();
}

QList<OperatorWorkload> OperatorSummaryModel::_computeEffectiveWorkloads(const PlanningState& state) {
    const QList<Operator>& operators = state.operators();
    QList<OperatorWorkload> workloads;
    workloads.reserve(operators.size());
    for (qsizetype i = 0; i < operators.size(); ++i)
        workloads.append({operators[i].employeeId, operators[i].name, operatorColorAt(i)});
    QList<QSet<QString>> clientIds(operators.size());

    const bool creation = state.isCreationMode();
    const PendingChanges& pending = state.pendingChanges();
    for (const Machine& machine : state.machines()) {
        if (creation && machine.deletedAt)
            continue;
        const QString* operatorId = nullptr;
        const QString* pendingValue = pending.find(machine.serialNumber);
        if (pendingValue) {
            operatorId = pendingValue;
        } else if (const RouteModel* route = state.firstRouteWithMachine(machine.serialNumber)) {
            if (route->employeeId)
                operatorId = &*route->employeeId;
        }
        if (!operatorId || operatorId->isEmpty())
            continue;
        const qsizetype position = state.operatorPosition(*operatorId);
        if (position < 0)
            continue;
        OperatorWorkload& workload = workloads[position];
        ++workload.machineCount;
        if (machine.clientId)
            clientIds[position].insert(*machine.clientId);
        if (pendingValue)
            workload.hasPending = true;
    }
    for (qsizetype i = 0; i < workloads.size(); ++i)
        workloads[i].clientCount = int(clientIds[i].size());
    return workloads;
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
