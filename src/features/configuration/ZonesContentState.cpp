/*
 * Backs the zones panel. A load requests the zones and the clients together, keeps the zones that
 * `liveRecords` returns, and turns each into a `ZoneRow` whose client count is taken from the full
 * client list. Every change of the selected id, and the end of every load, rebuilds the selected
 * zone's client rows. The base class calls the save and delete hooks here to adjust the selection
 * and the edit section, and the text methods supply the delete dialog's question and warning.
 */
#include "ZonesContentState.h"

#include "async/RunGuarded.h"

#include <algorithm>

namespace tournel {

ZonesContentState::ZonesContentState(QObject* parent) : RecordPanelState(parent) {
    // This connection keeps the client list in step with the selection; a load calls the same slot
    // itself, because the records behind the selection may have changed.
    connect(this, &MasterDetailState::selectedIdChanged, this, &ZonesContentState::_showSelectedZone);
}

QString ZonesContentState::clientCountText(int count) {
    // Zero gets its own text. Any count other than 0 or 1, negative ones included, takes the
    // plural form, so -2 gives "-2 clients".
    if (count == 0)
        return tr("No clients");
    return count == 1 ? tr("1 client") : tr("%1 clients").arg(count);
}

QString ZonesContentState::reassignWarning(int count) {
    // Zero and negative counts give an empty warning, so deleting a zone without clients shows no
    // reassignment line.
    if (count <= 0)
        return {};
    return count == 1 ? tr("1 client will be reassigned") : tr("%1 clients will be reassigned").arg(count);
}

QCoro::Task<MasterDetailState::Storer> ZonesContentState::_fetch(ApiService& api, SnapshotTrace trace) {
    // Both requests are in flight together, and each is awaited to its end: a failure of the
    // first must not leave the second running with nobody to take its answer. A failure of
    // either fails the load. The storer runs only once the base has checked that the panel is
    // still alive.
    auto zonesRequest = api.getZones(trace);
    auto clientsRequest = api.getClients(trace);
    auto zonesTask = settle(std::move(zonesRequest));
    auto clientsTask = settle(std::move(clientsRequest));
    auto zonesOutcome = co_await zonesTask;
    auto clientsOutcome = co_await clientsTask;
    QList<Zone> zones = std::move(zonesOutcome.get());
    QList<Client> clients = std::move(clientsOutcome.get());
    // The lists are moved into the storer, and the members are assigned only when the storer runs,
    // so a load that fails leaves the previous zones and clients in place.
    co_return [this, zones = std::move(zones), clients = std::move(clients)] {
        _records = liveRecords(zones);
        // Every client is kept, including those whose zone is not live, so counts and `clients()`
        // see them all.
        _clients = clients;
        QList<ZoneRow> rows;
        for (const Zone& zone : _records)
            rows.append({zone.zoneId, zone.name, _clientCountOf(zone.zoneId)});
        _zoneModel.setRows(std::move(rows));
        _showSelectedZone();
    };
}

// An id that no client carries, the empty id included, counts 0.
int ZonesContentState::_clientCountOf(const QString& zoneId) const {
    return int(std::count_if(_clients.cbegin(), _clients.cend(),
                             [&](const Client& c) { return c.zoneId == zoneId; }));
}

ZoneRow ZonesContentState::selectedZone() const {
    const Zone* zone = findById(_records, selectedId());
    return zone ? ZoneRow{zone->zoneId, zone->name, _clientCountOf(zone->zoneId)} : ZoneRow{};
}

void ZonesContentState::_showSelectedZone() {
    QList<ZoneClientRow> rows;
    // Clients are listed only when the selected id is a live zone; a zone that vanished in the
    // last load leaves the list empty even if clients still carry its id.
    if (findById(_records, selectedId())) {
        for (const Client& c : _clients) {
            if (c.zoneId == selectedId())
                rows.append({c.clientId, c.name, c.address, c.machineCount});
        }
    }
    // The comparison is by UTF-16 code unit on the lower-cased names, not locale collation, so
    // "alice" comes before "Bob". The stable sort keeps names that are equal once lower-cased in
    // load order.
    std::stable_sort(rows.begin(), rows.end(), [](const ZoneClientRow& a, const ZoneClientRow& b) {
        return a.name.toLower() < b.name.toLower();
    });
    _clientModel.setRows(std::move(rows));
    // This is emitted even when nothing changed, so `selectedZone` is read again after each
    // selection change and each load.
    emit selectedZoneChanged();
}

// A new zone closes the pane. An update clears the form and the editing id while the selection
// stays.
void ZonesContentState::_afterSave(bool created) {
    if (created) {
        closePane();
        return;
    }
    // The zone stays selected: its band and clients remain, without the edit section.
    _recordForm.clear();
    _setEditingId({});
}

// The two checks are independent: deleting a zone that is both selected and being edited clears
// both.
void ZonesContentState::_afterDelete(const QString& id) {
    if (selectedId() == id)
        _setSelectedId({});
    if (editingId() == id)
        _setEditingId({});
}

QString ZonesContentState::deleteQuestion(const QString& id) const {
    return tr("Are you sure you want to delete the zone \"%1\"?").arg(_nameOf(id, &Zone::name));
}

QString ZonesContentState::deleteWarning(const QString& id) const {
    // The warning is based on the client count from the last load, not from the server at the time
    // of deletion.
    return reassignWarning(_clientCountOf(id));
}

QString ZonesContentState::_message(Message message) const {
    switch (message) {
    case Message::created: return tr("Zone created");
    case Message::updated: return tr("Zone updated");
    case Message::deleted: return tr("Zone deleted");
    }
    // This is reached only for a value outside the three enumerators.
    return {};
}

} // namespace tournel
