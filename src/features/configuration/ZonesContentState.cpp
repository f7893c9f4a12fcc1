#include "ZonesContentState.h"

#include "api/ApiService.h"
#include "async/Guard.h"
#include "identifiers/Identifiers.h"

namespace tournel {

ZonesContentState::ZonesContentState(QObject* parent) : ConfigurationPanelState(parent) {
    connect(this, &ConfigurationPanelState::selectedIdChanged, this,
            &ZonesContentState::_refreshSelectedZone);
}

QString ZonesContentState::clientCountText(int count) {
    if (count == 0)
        return tr("No clients");
    if (count == 1)
        return tr("1 client");
    return tr("%1 clients").arg(count);
}

QString ZonesContentState::reassignWarning(int count) {
    if (count <= 0)
        return {};
    if (count == 1)
        return tr("1 client will be reassigned");
    return tr("%1 clients will be reassigned").arg(count);
}

void ZonesContentState::setNameField(const QString& name) {
    if (_nameField == name)
        return;
    _nameField = name;
    emit nameFieldChanged();
}

int ZonesContentState::clientCountOf(const QString& zoneId) const {
    return int(std::count_if(_clients.cbegin(), _clients.cend(),
                             [&](const Client& c) { return c.zoneId == zoneId; }));
}

const Zone* ZonesContentState::_selectedZone() const {
    const QString id = selectedId();
    if (id.isEmpty())
        return nullptr;
    for (const Zone& zone : _zones) {
        if (zone.zoneId == id)
            return &zone;
    }
    return nullptr;
}

QString ZonesContentState::selectedZoneName() const {
    const Zone* zone = _selectedZone();
    return zone ? zone->name : QString();
}

int ZonesContentState::selectedZoneClientCount() const {
    const Zone* zone = _selectedZone();
    return zone ? clientCountOf(zone->zoneId) : 0;
}

QString ZonesContentState::selectedZoneClientCountText() const {
    return _selectedZone() ? clientCountText(selectedZoneClientCount()) : QString();
}

QCoro::Task<ConfigurationPanelState::Storer> ZonesContentState::_fetch(ApiService& api) {
    // Both requests are in flight together; a failure of either fails the load.
    auto zonesRequest = api.getZones();
    auto clientsRequest = api.getClients();
    auto guard = lifeGuard(this);
    QList<Zone> zones = co_await std::move(zonesRequest);
    if (!guard)
        co_return Storer{};
    QList<Client> clients = co_await std::move(clientsRequest);
    if (!guard)
        co_return Storer{};
    co_return [this, zones = std::move(zones), clients = std::move(clients)]() mutable {
        _store(std::move(zones), std::move(clients));
    };
}

void ZonesContentState::_store(QList<Zone> zones, QList<Client> clients) {
    zones.removeIf([](const Zone& z) { return z.deletedAt.has_value(); });
    _zones = std::move(zones);
    _clients = std::move(clients);
    QList<ZoneListModel::Row> rows;
    rows.reserve(_zones.size());
    for (const Zone& zone : _zones)
        rows.append({zone.zoneId, zone.name, clientCountOf(zone.zoneId)});
    _zoneModel.setRows(std::move(rows));
    _refreshSelectedZone();
}

void ZonesContentState::_refreshSelectedZone() {
    QList<ZoneClientListModel::Row> rows;
    if (const Zone* zone = _selectedZone()) {
        for (const Client& c : _clients) {
            if (c.zoneId == zone->zoneId)
                rows.append({c.clientId, c.name, c.address, c.machineCount});
        }
    }
    _clientModel.setRows(std::move(rows));
    emit selectedZoneChanged();
}

void ZonesContentState::_fillForm(const QString& id) {
    _setEditingZoneId(id);
    for (const Zone& zone : _zones) {
        if (zone.zoneId == id) {
            setNameField(zone.name);
            break;
        }
    }
}

void ZonesContentState::_resetForm() {
    ConfigurationPanelState::_resetForm();
    _setEditingZoneId({});
}

QString ZonesContentState::_validate() const {
    return _nameField.isEmpty() ? tr("Name is required") : QString();
}

QCoro::Task<> ZonesContentState::_createRequest(ApiService& api) {
    ZoneCreate body{generateZoneId(_nameField), _nameField};
    const Zone created = co_await api.createZone(std::move(body));
    Q_UNUSED(created);
}

QCoro::Task<> ZonesContentState::_updateRequest(ApiService& api) {
    return api.updateZone(_editingZoneId, ZoneUpdate{_nameField});
}

QCoro::Task<> ZonesContentState::_deleteRequest(ApiService& api, QString id) {
    return api.deleteZone(std::move(id));
}

void ZonesContentState::_afterSave(bool created) {
    setNameField({});
    if (created) {
        _setAddMode(false);
    } else {
        // The zone stays selected: its band and clients remain, without the edit section.
        _setEditingZoneId({});
    }
}

void ZonesContentState::_afterDelete(const QString& id) {
    if (selectedId() == id)
        _setSelectedId({});
    if (_editingZoneId == id)
        _setEditingZoneId({});
}

void ZonesContentState::_setEditingZoneId(const QString& id) {
    if (_editingZoneId == id)
        return;
    _editingZoneId = id;
    emit editingZoneIdChanged();
}

QString ZonesContentState::deleteQuestion(const QString& id) const {
    QString name;
    for (const Zone& zone : _zones) {
        if (zone.zoneId == id)
            name = zone.name;
    }
    return tr("Are you sure you want to delete the zone \"%1\"?").arg(name);
}

QString ZonesContentState::deleteWarning(const QString& id) const {
    return reassignWarning(clientCountOf(id));
}

QString ZonesContentState::_message(Message message) const {
    switch (message) {
    case Message::created: return tr("Zone created");
    case Message::updated: return tr("Zone updated");
    case Message::deleted: return tr("Zone deleted");
    }
    return {};
}

void ZonesContentState::_retranslate() {
    _zoneModel.refreshTexts();
    emit selectedZoneChanged();
}

} // namespace tournel
