#include "MachinesListModel.h"

#include "badges/BadgeStyle.h"
#include "display/WidgetEnums.h"
#include "quality/MachineCompletion.h"

namespace tournel {

namespace {

int stateOf(const RowReference& ref) {
    return int(dependencyStateOf(ref.found, ref.deleted));
}

} // namespace

int MachinesListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shown.size());
}

const Machine* MachinesListModel::machineAt(int row) const {
    if (row < 0 || size_t(row) >= _shown.size())
        return nullptr;
    return &_machines[_shown[size_t(row)]];
}

int MachinesListModel::rowOf(const QString& serialNumber) const {
    for (size_t i = 0; i < _shown.size(); ++i) {
        if (_machines[_shown[i]].serialNumber == serialNumber)
            return int(i);
    }
    return -1;
}

QVariant MachinesListModel::data(const QModelIndex& index, int role) const {
    const Machine* m = index.isValid() ? machineAt(index.row()) : nullptr;
    if (!m)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case SerialNumberRole: return m->serialNumber;
    case TypeNameRole: return _texts.machineType(*m).text;
    case TypeStateRole: return stateOf(_texts.machineType(*m));
    case ClientNameRole: return _texts.client(*m).text;
    case ClientStateRole: return stateOf(_texts.client(*m));
    case LocationTextRole: return _texts.location(*m).text;
    case LocationStateRole: return stateOf(_texts.location(*m));
    case PendingSerialTextRole: return pendingSerialText(*m);
    // Made when a row is drawn, so only the visible rows pay for their tooltips.
    case BadgesRole: return BadgeStyle::toVariantList(machineCompletionBadges(*m));
    default: return {};
    }
}

QHash<int, QByteArray> MachinesListModel::roleNames() const {
    return {{SerialNumberRole, "serialNumber"},     {TypeNameRole, "typeName"},
            {TypeStateRole, "typeState"},           {ClientNameRole, "clientName"},
            {ClientStateRole, "clientState"},       {LocationTextRole, "locationText"},
            {LocationStateRole, "locationState"},   {PendingSerialTextRole, "pendingSerialText"},
            {BadgesRole, "badges"}};
}

void MachinesListModel::setLists(QList<Machine> machines, const QList<MachineType>& machineTypes,
                                 const QList<Client>& clients) {
    _texts = MachineRowTexts(machineTypes, clients);
    _machines = std::move(machines);
    _index = MachineSearchIndex(_machines);
    _refilter();
}

void MachinesListModel::setFilter(const MachineFilter& filter) {
    _filter = filter;
    _refilter();
}

void MachinesListModel::_refilter() {
    const int before = rowCount();
    beginResetModel();
    _shown = _index.filter(_filter);
    endResetModel();
    if (rowCount() != before)
        emit countChanged();
}

void MachinesListModel::refreshTexts() {
    if (!_shown.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {BadgesRole});
}

} // namespace tournel
