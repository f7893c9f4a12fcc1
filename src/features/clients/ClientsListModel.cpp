/*
 * Answers each role of a shown client row, taking the record from the base searched model and the
 * subtitle from the row texts built for the last load. setLists replaces those texts before the
 * records, so rows read after the new records are stored already get names from the new zones and
 * visit definitions.
 */
#include "ClientsListModel.h"

#include "badges/BadgeStyle.h"
#include "quality/ClientCompletion.h"

namespace tournel {

QVariant ClientsListModel::data(const QModelIndex& index, int role) const {
    // An invalid index, or a row with no record, gives an empty value for every role.
    const Client* c = index.isValid() ? recordAt(index.row()) : nullptr;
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
    // Done before the records change, so no row of the new list is read with the texts of the old
    // zones and visits.
    _texts = ClientRowTexts(zones, visits);
    _setRecords(std::move(clients));
}

} // namespace tournel
