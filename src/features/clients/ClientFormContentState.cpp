/*
 * Drives the client panel's content: the Infos and Locations tabs, saving the form, and the add,
 * rename and remove requests on the client's locations. Each request is a coroutine that checks it
 * may run, raises a busy flag and awaits the ApiService. It returns at once if lifeGuard reports
 * the object gone; otherwise it clears the flag and updates both the stored client copy and the
 * locations list model, so the two stay in step. The Locations tab and every location request need
 * edit mode, which a successful create enters.
 */
#include "ClientFormContentState.h"

#include "async/Guard.h"
#include "feedback/OfflineService.h"
#include "feedback/SnackBar.h"
#include "identifiers/Identifiers.h"

namespace tournel {

QList<_LocationItem> ClientFormContentState::_initialLocations(const Client& client) const {
    QList<_LocationItem> items = ClientFormState::_initialLocations(client);
    // Sorting the initial list puts the model in the order that sortedRow relies on for later
    // inserts and moves.
    ClientLocationListModel::sortItems(items);
    return items;
}

void ClientFormContentState::setCurrentTab(int tab) {
    if (tab != InfosTab && tab != LocationsTab)
        return;
    // Outside edit mode the Locations tab is refused and the current tab stays.
    if (tab == LocationsTab && !editing())
        return;
    if (_currentTab == tab)
        return;
    _currentTab = tab;
    emit currentTabChanged();
}

void ClientFormContentState::setAddLocationText(const QString& text) {
    if (_addLocationText == text)
        return;
    _addLocationText = text;
    emit addLocationTextChanged();
}

QCoro::Task<bool> ClientFormContentState::_save() {
    if (saving()) {
        emit saveFinished(false);
        co_return false;  // a second click while a save runs
    }
    // The name and address are checked whichever tab is shown.
    const std::optional<ClientForm::Values> values = _checkForm();
    if (!values) {
        // Only a name or address message switches back to Infos; a refusal that concerns only the
        // coordinates keeps the current tab.
        if (!form()->nameError().isEmpty() || !form()->addressError().isEmpty())
            setCurrentTab(InfosTab);
        emit saveFinished(false);
        co_return false;
    }
    ApiService* api = apiService();
    if (!api || OfflineService::instance().refuseWrite()) {
        emit saveFinished(false);
        co_return false;  // every field stays as typed
    }
    auto guard = lifeGuard(this);
    _setSaving(true);
    const bool creating = !editing();
    std::exception_ptr failure;
    Client created;
    ClientUpdate update;
    try {
        if (creating) {
            // The id is generated before sending and sent in the body, so the id the panel uses is
            // known whatever the reply carries.
            const QString id = generateClientId(values->name);
            auto task = api->createClient(ClientForm::createBody(*values, id));
            created = co_await task;
            // The id is the one generated here, as the list expects it.
            created.clientId = id;
        } else {
            update = _updateBody(*values);
            auto task = api->updateClient(_clientId(), update);
            co_await task;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // No _setSaving and no signal follow a failed guard, because `this` may no longer be usable at
    // that point.
    if (!guard)
        co_return false;  // the panel was closed, or moved to another client
    _setSaving(false);
    if (failure) {
        _showFailure(failure);  // every field stays as typed
        emit saveFinished(false);
        co_return false;
    }
    if (creating) {
        SnackBar::instance().showSuccess(tr("Client created"));
        const QString id = created.clientId;
        _switchToEditMode(std::move(created));
        emit clientCreated(id);
    } else {
        // The update is applied to a copy of the stored client, and the copy is then stored whole,
        // so _setStored receives one complete change.
        Client stored = *_stored;
        ClientForm::applyUpdate(stored, update);
        _setStored(std::move(stored));
        SnackBar::instance().showSuccess(tr("Client updated"));
        emit saved();
    }
    emit saveFinished(true);
    co_return true;
}

void ClientFormContentState::_switchToEditMode(Client created) {
    // The created client starts with no locations, and the Locations tab opens so that locations
    // can be added next.
    created.locations.clear();
    _setStored(std::move(created));
    setCurrentTab(LocationsTab);
}

bool ClientFormContentState::_locationRequestAllowed() const {
    // Only one location request runs at a time: _locationBusy refuses a second request until the
    // first one finishes.
    return editing() && !_locationBusy && apiService() && !OfflineService::instance().refuseWrite();
}

QCoro::Task<bool> ClientFormContentState::_addLocationFromField() {
    const QString t = _addLocationText.trimmed();
    if (t.isEmpty() || !_locationRequestAllowed())
        co_return false;
    for (const _LocationItem& item : locations()->items()) {
        // Descriptions are compared ignoring case, so "Depot" and "depot" count as the same
        // location and no request is sent.
        if (item.description.compare(t, Qt::CaseInsensitive) == 0) {
            SnackBar::instance().show(QStringLiteral("Description"), SnackBar::Warning);
            co_return false;  // the field keeps its text
        }
    }
    const QString clientId = _clientId();
    const QString id = generateLocationId(t, clientId);
    ApiService* api = apiService();
    auto guard = lifeGuard(this);
    _setLocationBusy(true);
    std::exception_ptr failure;
    try {
        auto task = api->createClientLocation(clientId, ClientLocationCreate{id, clientId, t});
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return false;
    _setLocationBusy(false);
    if (failure) {
        _showFailure(failure);
        emit locationRequestFinished(false);
        co_return false;
    }
    if (_stored)
        _stored->locations.append({id, clientId, t, std::nullopt});
    locations()->insert(locations()->sortedRow(t), {id, t});
    setAddLocationText({});
    emit locationRequestFinished(true);
    co_return true;
}

bool ClientFormContentState::renameLocation(int index, const QString& text) {
    const auto& items = locations()->items();
    if (index < 0 || index >= items.size())
        return false;
    const QString t = text.trimmed();
    if (t.isEmpty() || t == items[index].description || !_locationRequestAllowed())
        return false;
    // The coroutine is started without being awaited. Its outcome arrives through
    // locationRequestFinished or locationRenameFailed; true here only means the request was
    // started.
    _renameLocation(index, text);
    return true;
}

QCoro::Task<bool> ClientFormContentState::_renameLocation(int index, QString text) {
    const auto& items = locations()->items();
    if (index < 0 || index >= items.size() || !items[index].id)
        co_return false;
    const QString t = text.trimmed();
    // No duplicate test here: a clash of ids is the server's to refuse.
    if (t.isEmpty() || t == items[index].description || !_locationRequestAllowed())
        co_return false;
    const QString oldId = *items[index].id;
    const QString clientId = _clientId();
    // The location id is derived from the description and the client, so a rename produces a new
    // id, while the old id names the record in the request.
    const QString newId = generateLocationId(t, clientId);
    ApiService* api = apiService();
    auto guard = lifeGuard(this);
    _setLocationBusy(true);
    std::exception_ptr failure;
    try {
        auto task = api->updateClientLocation(clientId, oldId, ClientLocationUpdate{newId, clientId, t});
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return false;
    _setLocationBusy(false);
    // The row is looked up again by the old id because the list may have changed during the await;
    // a missing row is handled as a failure.
    const int row = locations()->rowOf(oldId);
    if (failure || row < 0) {
        if (failure)
            _showFailure(failure);
        emit locationRenameFailed(oldId);
        emit locationRequestFinished(false);
        co_return false;
    }
    if (_stored) {
        for (ClientLocation& l : _stored->locations)
            if (l.locationId == oldId)
                l = {newId, clientId, t, l.deletedAt};
    }
    locations()->replace(row, {newId, t});
    // The renamed row is moved to the place where its new description sorts.
    locations()->move(row, locations()->sortedRow(t, row));
    emit locationRequestFinished(true);
    co_return true;
}

QCoro::Task<bool> ClientFormContentState::_removeLocation(int index) {
    const auto& items = locations()->items();
    if (index < 0 || index >= items.size() || !items[index].id || !_locationRequestAllowed())
        co_return false;
    const QString id = *items[index].id;
    const QString clientId = _clientId();
    ApiService* api = apiService();
    auto guard = lifeGuard(this);
    _setLocationBusy(true);
    std::exception_ptr failure;
    try {
        auto task = api->deleteClientLocation(clientId, id);
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return false;
    _setLocationBusy(false);
    if (failure) {
        _showFailure(failure);  // the entry stays
        emit locationRequestFinished(false);
        co_return false;
    }
    if (_stored)
        _stored->locations.removeIf([&](const ClientLocation& l) { return l.locationId == id; });
    // The row is found by id rather than by `index`, since rows may have shifted while the request
    // ran.
    locations()->remove(locations()->rowOf(id));
    emit locationRequestFinished(true);
    co_return true;
}

void ClientFormContentState::_setLocationBusy(bool on) {
    if (_locationBusy == on)
        return;
    _locationBusy = on;
    emit locationBusyChanged();
}

} // namespace tournel
