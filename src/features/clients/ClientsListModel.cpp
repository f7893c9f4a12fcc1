#include "ClientsListModel.h"

#include "badges/BadgeStyle.h"
#include "quality/ClientCompletion.h"

namespace tournel {

int ClientsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shown.size());
}

const Client* ClientsListModel::clientAt(int row) const {
    if (row < 0 || size_t(row) >= _shown.size())
        return nullptr;
    return &_clients[_shown[size_t(row)]];
}

int ClientsListModel::rowOf(const QString& clientId) const {
    for (size_t i = 0; i < _shown.size(); ++i) {
        if (_clients[_shown[i]].clientId == clientId)
            return int(i);
    }
    return -1;
}

QVariant ClientsListModel::data(const QModelIndex& index, int role) const {
    const Client* c = index.isValid() ? clientAt(index.row()) : nullptr;
    if (!c)
        return {};
    switch (role) {
    case ClientIdRole: return c->clientId;
    case Qt::DisplayRole:
    case NameRole: return c->name;
    case AddressRole: return c->address;
    case SubtitleRole: return _texts.subtitle(*c);
    case LocationCountRole: return int(c->locations.size());
    case MachineCountRole: return c->machineCount;
    // Made when a row is drawn, so only the visible rows pay for their tooltips.
    case BadgesRole: return BadgeStyle::toVariantList(multiLevelCompletionBadges(*c));
    default: return {};
    }
}

QHash<int, QByteArray> ClientsListModel::roleNames() const {
    return {{ClientIdRole, "clientId"},         {NameRole, "name"},
            {AddressRole, "address"},           {SubtitleRole, "subtitle"},
            {LocationCountRole, "locationCount"}, {MachineCountRole, "machineCount"},
            {BadgesRole, "badges"}};
}

void ClientsListModel::setLists(QList<Client> clients, const QList<Zone>& zones,
                               const QList<VisitDefinition>& visits) {
    _texts = ClientRowTexts(zones, visits);
    setClients(std::move(clients));
}

void ClientsListModel::setClients(QList<Client> clients) {
    _clients = std::move(clients);
    _index = ClientSearchIndex(_clients);
    _refilter();
}

void ClientsListModel::setFilter(const ClientFilter& filter) {
    _filter = filter;
    _refilter();
}

void ClientsListModel::_refilter() {
    const int before = rowCount();
    beginResetModel();
    _shown = _index.filter(_filter);
    endResetModel();
    if (rowCount() != before)
        emit countChanged();
}

void ClientsListModel::refreshTexts() {
    if (!_shown.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {SubtitleRole, BadgesRole});
}

} // namespace tournel
