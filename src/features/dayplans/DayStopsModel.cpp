#include "DayStopsModel.h"

namespace tournel {

int DayStopsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_stops.size());
}

QVariant DayStopsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _stops.size())
        return {};
    const DayStop& stop = _stops[index.row()];
    const DaySchedule::Leg leg = index.row() < _schedule.legs.size() ? _schedule.legs[index.row()] : DaySchedule::Leg{};
    switch (role) {
    case NumberRole: return index.row() + 1;
    case ClientIdRole: return stop.clientId;
    case NameRole: return stop.name;
    case AddressRole: return stop.address;
    case MachineCountRole: return int(stop.machines.size());
    case TwiceRole: return stop.twice;
    case LegKmRole: return kmText(leg.legKm);
    case CumulativeKmRole: return kmText(leg.cumulativeKm);
    case ArrivalRole: return clockText(leg.arrivalMinutes);
    case LatitudeRole: return stop.latitude;
    case LongitudeRole: return stop.longitude;
    case SelectedRole: return index.row() == _selected;
    }
    return {};
}

QHash<int, QByteArray> DayStopsModel::roleNames() const {
    return {{NumberRole, "number"},       {ClientIdRole, "clientId"},   {NameRole, "name"},
            {AddressRole, "address"},     {MachineCountRole, "machineCount"}, {TwiceRole, "twice"},
            {LegKmRole, "legKm"},         {CumulativeKmRole, "cumulativeKm"}, {ArrivalRole, "arrival"},
            {LatitudeRole, "latitude"},   {LongitudeRole, "longitude"}, {SelectedRole, "selected"}};
}

void DayStopsModel::setStops(QList<DayStop> stops, DaySchedule schedule) {
    const bool countChanges = stops.size() != _stops.size();
    beginResetModel();
    _stops = std::move(stops);
    _schedule = std::move(schedule);
    if (_selected >= _stops.size())
        _selected = -1;
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void DayStopsModel::setSelected(int row) {
    if (row == _selected)
        return;
    const int old = _selected;
    _selected = row >= 0 && row < _stops.size() ? row : -1;
    for (int r : {old, _selected})
        if (r >= 0)
            emit dataChanged(index(r), index(r), {SelectedRole});
}

int NotPlacedModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_clients.size());
}

QVariant NotPlacedModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _clients.size())
        return {};
    const NotPlacedClient& c = _clients[index.row()];
    if (role == NameRole)
        return c.name;
    if (role == ReasonRole)
        return notPlacedReasonText(c.reason);
    return {};
}

QHash<int, QByteArray> NotPlacedModel::roleNames() const {
    return {{NameRole, "name"}, {ReasonRole, "reason"}};
}

void NotPlacedModel::setClients(QList<NotPlacedClient> clients) {
    const bool countChanges = clients.size() != _clients.size();
    beginResetModel();
    _clients = std::move(clients);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

} // namespace tournel
