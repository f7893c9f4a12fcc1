/*
 * Implements the state shared by both client forms. open() reads the input client once, fills the
 * form and the location rows, and records that client as both _given and _stored; _loadFormData
 * then fetches the zones, followed by the visit definitions. Those lists feed the drop-down
 * entries, which _rebuildItems republishes after a load, a selection change or a language change.
 * zoneIndex and visitIndex map the form's selected ids to entry positions and back. _checkForm,
 * _updateBody, _setStored and _setSaving serve the subclasses' saves.
 */
#include "ClientFormState.h"

#include "async/Guard.h"
#include "feedback/FailureRule.h"
#include "feedback/OfflineService.h"
#include "feedback/SnackBar.h"
#include "l10n/AppSharedLocalizations.h"
#include "l10n/Retranslation.h"
#include "services/Services.h"

namespace tournel {

// Returns a client only when the variant holds exactly a Client; undefined or any other type means
// a new client.
std::optional<Client> clientFromVariant(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Client>())
        return value.value<Client>();
    return std::nullopt;
}

ClientFormState::ClientFormState(QObject* parent) : QObject(parent) {
    connect(Retranslation::instance(), &Retranslation::changed, this,
            &ClientFormState::_retranslate);
    connect(&_form, &ClientForm::selectionChanged, this, [this] {
        // The deleted entry is listed only while it is the selection.
        _rebuildItems();
    });
}

ClientFormState::~ClientFormState() = default;

// A given API takes precedence; because it is held in a QPointer, a destroyed override falls back
// to the registry's.
ApiService* ClientFormState::apiService() const {
    if (_apiOverride)
        return _apiOverride;
    return Services::instance().find<ApiService>();
}

// Only stores the value; open() reads it once, so a later change does not refill the form.
void ClientFormState::setClient(const QVariant& client) {
    _clientInput = client;
    emit clientChanged();
}

QString ClientFormState::title() const {
    return editing() ? tr("Edit client") : tr("New client");
}

QString ClientFormState::submitText() const {
    return editing() ? tr("Update") : tr("Create");
}

QList<_LocationItem> ClientFormState::_initialLocations(const Client& client) const {
    QList<_LocationItem> items;
    items.reserve(client.locations.size());
    for (const ClientLocation& l : client.locations)
        items.append({l.locationId, l.description});
    return items;
}

// _opened turns any second call, such as componentComplete followed by an explicit open, into a
// no-op.
QCoro::Task<> ClientFormState::open() {
    if (_opened)
        co_return;
    _opened = true;
    _given = clientFromVariant(_clientInput);
    if (_given) {
        _form.fill(*_given);
        _locations.setItems(_initialLocations(*_given));
    } else {
        _form.clear();
    }
    // The stored client starts as the given one, and the subclasses move it on after each
    // successful write.
    _setStored(_given);
    // Emitted unconditionally, because _setStored signals only when the stored client appears or
    // disappears, and the page's editing() reads _given.
    emit editingChanged();
    auto task = _loadFormData();
    co_await task;
}

QCoro::Task<> ClientFormState::_loadFormData() {
    _setLoading(true);
    ApiService* api = apiService();
    // The guard is checked after each await; if this object was destroyed meanwhile, the coroutine
    // returns without touching members.
    auto guard = lifeGuard(this);
    QList<Zone> zones;
    QList<VisitDefinition> visits;
    std::exception_ptr failure;
    try {
        if (!api)
            throw std::runtime_error("ApiService is not registered");
        // While offline the choices are the stored ones: what is typed can be saved later.
        const SnapshotTrace trace = OfflineService::instance().readTrace(api);
        auto zonesTask = api->getZones(trace);
        zones = co_await zonesTask;
        if (!guard)
            co_return;
        auto visitsTask = api->getVisitDefinitions(trace);
        visits = co_await visitsTask;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;  // the form was closed meanwhile
    // On failure, both lists are emptied, so each drop-down shows only its leading "none" entry,
    // and no selection is dropped.
    if (failure) {
        _showFailure(failure);
        zones.clear();
        visits.clear();
    } else if (_dropsUnknownSelection()) {
        auto known = [](const auto& list, const std::optional<QString>& id, auto idOf) {
            if (!id)
                return true;
            for (const auto& record : list)
                if (idOf(record) == *id)
                    return true;
            return false;
        };
        if (!known(zones, _form.zoneId(), [](const Zone& z) { return z.zoneId; })) {
            _zoneDropped = true;
            _form.setZoneId(std::nullopt);
        }
        if (!known(visits, _form.visitId(), [](const VisitDefinition& v) { return v.visitId; })) {
            _visitDropped = true;
            _form.setVisitId(std::nullopt);
        }
    }
    _zones = std::move(zones);
    _visits = std::move(visits);
    _rebuildItems();
    _setLoading(false);
    emit formDataLoaded();
}

QVariantList ClientFormState::_buildZoneItems() const {
    QVariantList items;
    // The "none" entry has an empty zoneId, which indexOf matches when no zone is selected.
    items.append(QVariantMap{{QStringLiteral("text"), tr("No zone assigned")},
                             {QStringLiteral("zoneId"), QString()},
                             {QStringLiteral("deleted"), false}});
    const std::optional<QString>& selected = _form.zoneId();
    for (const Zone& z : _zones) {
        // A deleted zone is listed only while it is the selection, marked, right after "none"; the
        // zones that are not deleted follow in list order.
        if (selected && z.zoneId == *selected && z.deletedAt) {
            items.append(QVariantMap{{QStringLiteral("text"), z.name + u' ' + tr("(deleted)")},
                                     {QStringLiteral("zoneId"), z.zoneId},
                                     {QStringLiteral("deleted"), true}});
            break;
        }
    }
    for (const Zone& z : _zones) {
        if (z.deletedAt)
            continue;
        items.append(QVariantMap{{QStringLiteral("text"), z.name},
                                 {QStringLiteral("zoneId"), z.zoneId},
                                 {QStringLiteral("deleted"), false}});
    }
    return items;
}

namespace {
/// "2×/day", or "{n}×/wk" with n the times per week or the number of days.
QString shortVisitText(const VisitDefinition& v) {
    // Other types show timesPerWeek, falling back to the number of selected days; for example,
    // days {1,3,5} without timesPerWeek gives 3.
    if (v.type == QLatin1String("twiceDaily"))
        return AppSharedLocalizations::visitFrequencyTwiceDaily();
    return AppSharedLocalizations::visitFrequencyTimesPerWeek(
        v.timesPerWeek.value_or(int(v.selectedDays.size())));
}

QVariantMap visitEntry(const VisitDefinition& v, const QString& text, bool deleted) {
    QVariantList days;
    for (int d : v.selectedDays)
        days.append(d);
    return {{QStringLiteral("text"), text},
            {QStringLiteral("visitId"), v.visitId},
            {QStringLiteral("deleted"), deleted},
            {QStringLiteral("days"), days},
            {QStringLiteral("twiceDaily"), v.type == QLatin1String("twiceDaily")}};
}
} // namespace

QVariantList ClientFormState::_buildVisitItems() const {
    QVariantList items;
    items.append(QVariantMap{{QStringLiteral("text"), tr("No frequency")},
                             {QStringLiteral("visitId"), QString()},
                             {QStringLiteral("deleted"), false},
                             {QStringLiteral("days"), QVariantList()},
                             {QStringLiteral("twiceDaily"), false}});
    const std::optional<QString>& selected = _form.visitId();
    for (const VisitDefinition& v : _visits) {
        if (selected && v.visitId == *selected && v.deletedAt) {
            items.append(visitEntry(v, shortVisitText(v) + u' ' + tr("(deleted)"), true));
            break;
        }
    }
    for (const VisitDefinition& v : _visits) {
        if (!v.deletedAt)
            items.append(visitEntry(v, shortVisitText(v), false));
    }
    return items;
}

namespace {
int indexOf(const QVariantList& items, const char* key, const std::optional<QString>& id) {
    // With no selection, the empty id matches the "none" entry at index 0.
    const QString wanted = id.value_or(QString());
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].toMap().value(QLatin1String(key)).toString() == wanted)
            return int(i);
    return -1;  // a selection the lists lack: no entry is shown as chosen
}
} // namespace

int ClientFormState::zoneIndex() const {
    return indexOf(_zoneItems, "zoneId", _form.zoneId());
}

void ClientFormState::setZoneIndex(int index) {
    // Out-of-range indices, including -1, are ignored.
    if (index < 0 || index >= _zoneItems.size())
        return;
    // Choosing "none" sets an empty id string rather than std::nullopt; indexOf maps both to index
    // 0.
    _form.setZoneId(_zoneItems[index].toMap().value(QStringLiteral("zoneId")).toString());
}

int ClientFormState::visitIndex() const {
    return indexOf(_visitItems, "visitId", _form.visitId());
}

void ClientFormState::setVisitIndex(int index) {
    if (index < 0 || index >= _visitItems.size())
        return;
    _form.setVisitId(_visitItems[index].toMap().value(QStringLiteral("visitId")).toString());
}

void ClientFormState::_rebuildItems() {
    QVariantList zoneItems = _buildZoneItems();
    // A list is replaced and signalled only when its content differs, so a rebuild with the same
    // data leaves the view's model alone.
    if (zoneItems != _zoneItems) {
        _zoneItems = std::move(zoneItems);
        emit zoneItemsChanged();
    }
    QVariantList visitItems = _buildVisitItems();
    if (visitItems != _visitItems) {
        _visitItems = std::move(visitItems);
        emit visitItemsChanged();
    }
    // After the lists, so a view picks the entry in the new list.
    emit zoneIndexChanged();
    emit visitIndexChanged();
}

std::optional<ClientForm::Values> ClientFormState::_checkForm() {
    // The check runs against _stored, so after a creation the form is checked against the created
    // client.
    std::optional<ClientForm::Values> values = _form.check(_stored);
    if (!values) {
        if (const QString coordinate = _form.coordinateError(); !coordinate.isEmpty())
            SnackBar::instance().showError(FailureRule::tr("Error: %1").arg(coordinate));
    }
    return values;
}

ClientUpdate ClientFormState::_updateBody(const ClientForm::Values& values) const {
    Client stored = _stored.value_or(Client{});
    // A dropped id is removed from the base only while the stored client still holds the input's
    // id. The base then has no zone, matching the form's cleared field.
    if (_zoneDropped && stored.zoneId == _given.value_or(Client{}).zoneId)
        stored.zoneId.reset();
    if (_visitDropped && stored.visitId == _given.value_or(Client{}).visitId)
        stored.visitId.reset();
    return ClientForm::updateBody(values, stored);
}

void ClientFormState::_showFailure(std::exception_ptr failure) {
    SnackBar::instance().showError(FailureRule::actionMessage(failure));
}

void ClientFormState::_setSaving(bool on) {
    if (_saving == on)
        return;
    _saving = on;
    emit savingChanged();
}

void ClientFormState::_setStored(std::optional<Client> client) {
    const bool had = _stored.has_value();
    _stored = std::move(client);
    // editingChanged fires only when a stored client appears or disappears, as on the panel's
    // first creation.
    if (had != _stored.has_value())
        emit editingChanged();
}

void ClientFormState::_setLoading(bool on) {
    if (_loading == on)
        return;
    _loading = on;
    emit loadingChanged();
}

void ClientFormState::_retranslate() {
    // Clearing first makes the comparisons in _rebuildItems differ, so the translated texts are
    // always published.
    _zoneItems.clear();
    _visitItems.clear();
    _rebuildItems();
    emit editingChanged();  // title and button
}

} // namespace tournel
