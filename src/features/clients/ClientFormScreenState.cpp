/*
 * Implements the page's location editing and its save. Adding, editing and removing only change
 * the location list model, after checks by locationDialogError. _save writes the client (a
 * creation or an update) and then calls _sendLocations, which deletes the stored locations that no
 * row carries, then creates rows without an id and updates renamed ones. After each request that
 * succeeds, _stored and the rows take the server's state. All three edit calls are refused while
 * saving, so row indices stay stable while _sendLocations runs.
 */
#include "ClientFormScreenState.h"

#include "async/Guard.h"
#include "feedback/OfflineService.h"
#include "feedback/SnackBar.h"
#include "identifiers/Identifiers.h"

namespace tournel {

QString ClientFormScreenState::locationHint() {
    return tr("E.g.: 1st Floor, Main Office");
}

// The text is trimmed first, so "  Lobby " clashes with an existing "lobby". The row at
// editingIndex is skipped so an edited row can keep its own description; with the default -1,
// every row counts.
QString ClientFormScreenState::locationDialogError(const QString& text, int editingIndex) const {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return locationHint();
    const QList<_LocationItem>& items = locationItems();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i != editingIndex && items[i].description.compare(t, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Description");
    }
    return {};
}

bool ClientFormScreenState::_addLocation(const QString& description) {
    // The new row has no id, which _sendLocations reads as a location to create.
    if (saving() || !locationDialogError(description).isEmpty())
        return false;
    locations()->append({std::nullopt, description.trimmed()});
    return true;
}

bool ClientFormScreenState::_editLocation(int index, const QString& description) {
    if (saving() || index < 0 || index >= locations()->rowCount() ||
        !locationDialogError(description, index).isEmpty())
        return false;
    // The row is copied so its id is kept; the rename is sent only at save time.
    _LocationItem item = locations()->items().at(index);
    item.description = description.trimmed();
    locations()->replace(index, std::move(item));
    return true;
}

bool ClientFormScreenState::_removeLocation(int index) {
    if (saving() || index < 0 || index >= locations()->rowCount())
        return false;
    locations()->remove(index);
    return true;
}

QCoro::Task<bool> ClientFormScreenState::_save() {
    if (saving()) {
        emit saveFinished(false);
        co_return false;  // a second click while a save runs
    }
    // A refused form, a missing ApiService or an offline refusal each end with saveFinished(false)
    // without ever setting the saving flag.
    const std::optional<ClientForm::Values> values = _checkForm();
    ApiService* api = apiService();
    if (!values || !api || OfflineService::instance().refuseWrite()) {
        emit saveFinished(false);
        co_return false;
    }
    auto guard = lifeGuard(this);
    _setSaving(true);
    std::exception_ptr failure;
    try {
        if (!_stored) {
            auto task = api->createClient(ClientForm::createBody(*values, generateClientId(values->name)));
            Client created = co_await task;
            if (!guard)
                co_return false;
            // With the created client's locations cleared, the delete pass of _sendLocations finds
            // nothing, and every row without an id is created.
            created.locations.clear();
            _setStored(std::move(created));  // a retry updates it instead of creating it again
        } else {
            const ClientUpdate body = _updateBody(*values);
            auto task = api->updateClient(_stored->clientId, body);
            co_await task;
            if (!guard)
                co_return false;
            ClientForm::applyUpdate(*_stored, body);
        }
        // Runs on both paths against the stored client's id; if it fails, the client stays created
        // or updated.
        auto locationsTask = _sendLocations(*api, _stored->clientId);
        co_await locationsTask;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return false;  // the page was left meanwhile
    // Saving is cleared before any signal, so saveFinished handlers see saving false.
    _setSaving(false);
    if (failure) {
        _showFailure(failure);  // the form stays as typed; saving again carries on
        emit saveFinished(false);
        co_return false;
    }
    // On the page, editing() reads _given, not _stored, so a creation still reports "Client
    // created".
    SnackBar::instance().showSuccess(editing() ? tr("Client updated") : tr("Client created"));
    emit saveFinished(true);
    emit finished();
    co_return true;
}

QCoro::Task<> ClientFormScreenState::_sendLocations(ApiService& api, QString clientId) {
    auto guard = lifeGuard(this);
    ClientLocationListModel& rows = *locations();
    // Locations of the stored client that no row carries any more, in their order.
    const QList<ClientLocation> stored = _stored->locations;
    // Iterates a copy, because _stored->locations shrinks inside the loop.
    for (const ClientLocation& l : stored) {
        if (rows.rowOf(l.locationId) >= 0)
            continue;
        auto task = api.deleteClientLocation(clientId, l.locationId);
        co_await task;
        if (!guard)
            co_return;
        _stored->locations.removeIf(
            [&](const ClientLocation& s) { return s.locationId == l.locationId; });
    }
    // Then each row in list order; rows cannot change while saving.
    for (int i = 0; i < rows.rowCount(); ++i) {
        _LocationItem item = rows.items().at(i);
        const QString d = item.description.trimmed();
        if (d.isEmpty())
            continue;
        // The id is derived from the trimmed description and the client id, so a rename also sends
        // a new id.
        const QString newId = generateLocationId(d, clientId);
        if (!item.id) {
            auto task = api.createClientLocation(clientId, ClientLocationCreate{newId, clientId, d});
            co_await task;
            if (!guard)
                co_return;
            _stored->locations.append({newId, clientId, d, std::nullopt});
            // The row gains the id but keeps its untrimmed description, so a retry does not create
            // it again.
            rows.replace(i, {newId, item.description});
            continue;
        }
        ClientLocation* known = nullptr;
        for (ClientLocation& l : _stored->locations)
            if (l.locationId == *item.id)
                known = &l;
        // Rows whose id the stored client lacks, or whose trimmed description is unchanged, send
        // nothing.
        if (!known || known->description == d)
            continue;
        const QString oldId = *item.id;
        auto task = api.updateClientLocation(clientId, oldId, ClientLocationUpdate{newId, clientId, d});
        co_await task;
        if (!guard)
            co_return;
        // Replaces the stored entry in place, keeping its deletedAt.
        for (ClientLocation& l : _stored->locations)
            if (l.locationId == oldId)
                l = {newId, clientId, d, l.deletedAt};
        rows.replace(i, {newId, item.description});
    }
}

} // namespace tournel
