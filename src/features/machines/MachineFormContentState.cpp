#include "MachineFormContentState.h"

#include "MachineVariant.h"
#include "async/Guard.h"
#include "async/RunGuarded.h"
#include "display/WidgetEnums.h"
#include "feedback/FailureRule.h"
#include "feedback/OfflineService.h"
#include "feedback/SnackBar.h"
#include "identifiers/Identifiers.h"
#include "l10n/AppSharedLocalizations.h"
#include "l10n/Retranslation.h"
#include "services/Services.h"

namespace tournel {

namespace {

const QString kUidPrefix = QStringLiteral("uid:");

bool isSet(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

/// The value an update sends for a reference: the choice; the empty text when the user chose
/// "None" for a value that was stored (an absent key would leave it as it was); nothing when
/// there was nothing to clear.
std::optional<QString> updateValue(const std::optional<QString>& chosen,
                                   const std::optional<QString>& stored) {
    if (chosen)
        return chosen;
    if (isSet(stored))
        return QString();
    return std::nullopt;
}

} // namespace

MachineFormContentState::MachineFormContentState(QObject* parent) : QObject(parent) {
    connect(Retranslation::instance(), &Retranslation::changed, this,
            &MachineFormContentState::_retranslate);
}

MachineFormContentState::~MachineFormContentState() = default;

ApiService* MachineFormContentState::apiService() const {
    if (_apiOverride)
        return _apiOverride;
    return Services::instance().find<ApiService>();
}

void MachineFormContentState::componentComplete() {
    reload();
}

void MachineFormContentState::reload() {
    _loadData();
}

void MachineFormContentState::save() {
    _save();
}

void MachineFormContentState::setMachine(const QVariant& machine) {
    std::optional<Machine> given = machineFromVariant(machine);
    if (_machineSet && given == _machine)
        return;  // the same machine again (a binding re-evaluated): what was typed stays
    _machineSet = true;
    _machineInput = machine;
    _machine = std::move(given);
    _isEditMode = _machine.has_value();
    if (_machine) {
        _serialText = _machine->serialNumber;
        _typeId = _machine->machineTypeId;
        _clientId = _machine->clientId;
        _locationId = _machine->locationId;
        _knowsSerial = !_machine->serialNumber.startsWith(kUidPrefix);
    } else {
        _serialText.clear();
        _typeId.reset();
        _clientId.reset();
        _locationId.reset();
        _knowsSerial = false;
    }
    _duplicateSerial.reset();
    _serialError.clear();
    if (_clientId && !_loading)
        _updateAvailableLocations(*_clientId);
    emit machineChanged();
    emit textsChanged();
    emit serialTextChanged();
    emit knowsSerialChanged();
    emit duplicateSerialChanged();
    emit serialErrorChanged();
    emit choicesChanged();
}

void MachineFormContentState::setExistingSerials(const QStringList& serials) {
    if (_existingSerials == serials)
        return;
    _existingSerials = serials;
    emit existingSerialsChanged();
    _checkSerialDuplicate(_serialText);
}

QString MachineFormContentState::title() const {
    return _isEditMode ? tr("Edit machine") : tr("New machine");
}

QString MachineFormContentState::saveText() const {
    return _isEditMode ? tr("Update") : tr("Create");
}

QString MachineFormContentState::pendingSerial() const {
    return _machine && _machine->pendingSerial ? *_machine->pendingSerial : QString();
}

QString MachineFormContentState::pendingSince() const {
    return _machine && _machine->pendingSince ? *_machine->pendingSince : QString();
}

void MachineFormContentState::setKnowsSerial(bool on) {
    if (_knowsSerial == on)
        return;
    _knowsSerial = on;  // the text keeps its content
    emit knowsSerialChanged();
    if (!on)
        _setSerialError({});
}

void MachineFormContentState::setSerialText(const QString& text) {
    if (_serialText == text)
        return;
    _serialText = text;
    emit serialTextChanged();
    if (!_serialError.isEmpty() && !text.trimmed().isEmpty())
        _setSerialError({});
    _checkSerialDuplicate(text);
}

void MachineFormContentState::_checkSerialDuplicate(const QString& text) {
    const QString t = text.trimmed();
    const bool ownSerial = _machine && _machine->serialNumber == t;
    std::optional<QString> duplicate;
    if (!t.isEmpty() && !ownSerial && _existingSerials.contains(t))
        duplicate = t;
    if (duplicate == _duplicateSerial)
        return;
    _duplicateSerial = std::move(duplicate);
    emit duplicateSerialChanged();
}

QString MachineFormContentState::_getGeneratedUid() const {
    return generateMachineUid(_locationId, _typeId.value_or(QStringLiteral("mt-default")));
}

QString MachineFormContentState::_serialForSwitchOff() const {
    // Re-sending a regenerated identifier for an unchanged machine could clash with a copy that
    // the server suffixed; the stored one is kept.
    if (_machine && _machine->serialNumber.startsWith(kUidPrefix) &&
        _typeId == _machine->machineTypeId && _locationId == _machine->locationId)
        return _machine->serialNumber;
    return _getGeneratedUid();
}

// ---- Lists

QCoro::Task<> MachineFormContentState::_loadData() {
    const quint64 generation = ++_loadGeneration;
    _setLoading(true, {});
    ApiService* api = apiService();
    if (!api) {
        _setLoading(false, QStringLiteral("ApiService is not registered"));
        emit loaded();
        co_return;
    }
    auto guard = lifeGuard(this);
    const bool withMachines = _loadsExistingSerials;
    // The requests are in flight together; each is awaited to its end.
    // While offline the choices are the stored ones: what is typed can be saved later.
    const SnapshotTrace trace = OfflineService::instance().readTrace(api);
    auto typesRequest = api->getMachineTypes(trace);
    auto clientsRequest = api->getClients(trace);
    auto typesTask = settle(std::move(typesRequest));
    auto clientsTask = settle(std::move(clientsRequest));
    std::optional<QCoro::Task<Outcome<QList<Machine>>>> machinesTask;
    if (withMachines) {
        auto machinesRequest = api->getMachines(trace);
        machinesTask.emplace(settle(std::move(machinesRequest)));
    }
    auto types = co_await typesTask;
    auto clients = co_await clientsTask;
    std::optional<Outcome<QList<Machine>>> machines;
    if (machinesTask) {
        auto& task = *machinesTask;
        auto result = co_await task;
        machines.emplace(std::move(result));
    }
    if (!guard || generation != _loadGeneration)
        co_return;

    std::exception_ptr failure = types.failure();
    if (!failure)
        failure = clients.failure();
    if (!failure && machines)
        failure = machines->failure();
    if (failure) {
        _setLoading(false, FailureRule::of(failure).text);
        emit loaded();
        co_return;
    }
    _types = std::move(types.get());
    _clients = std::move(clients.get());
    if (machines) {
        QStringList serials;
        for (const Machine& m : machines->get())
            serials << m.serialNumber;
        setExistingSerials(serials);
    }
    _setLoading(false, {});
    if (_clientId)
        _updateAvailableLocations(*_clientId);
    emit choicesChanged();
    emit loaded();
}

void MachineFormContentState::_updateAvailableLocations(const QString& clientId) {
    _availableLocations.clear();
    for (const Client& c : _clients) {
        if (c.clientId == clientId) {
            _availableLocations = c.locations;
            break;
        }
    }
    if (_locationId) {
        const bool available =
            std::any_of(_availableLocations.cbegin(), _availableLocations.cend(),
                        [&](const ClientLocation& l) { return l.locationId == *_locationId; });
        if (!available)
            _locationId.reset();
    }
    emit choicesChanged();
}

void MachineFormContentState::_onClientChanged(std::optional<QString> clientId) {
    _clientId = std::move(clientId);
    _locationId.reset();
    if (_clientId)
        _updateAvailableLocations(*_clientId);
    else
        _availableLocations.clear();
    emit choicesChanged();
}

// ---- Drop-downs

std::vector<MachineFormContentState::Entry> MachineFormContentState::_typeEntries() const {
    std::vector<Entry> entries{{std::nullopt, tr("None"), int(DependencyState::active)}};
    if (_typeId) {
        const auto it = std::find_if(_types.cbegin(), _types.cend(),
                                     [&](const MachineType& t) { return t.machineTypeId == *_typeId; });
        if (it == _types.cend())  // not loaded: kept as it is, shown by its id
            entries.push_back({_typeId, *_typeId, int(DependencyState::unset)});
        else if (it->deletedAt)
            entries.push_back({_typeId, it->name + QLatin1Char(' ') + tr("(deleted)"),
                               int(DependencyState::deleted)});
    }
    for (const MachineType& t : _types) {
        if (!t.deletedAt)
            entries.push_back({t.machineTypeId, t.name, int(DependencyState::active)});
    }
    return entries;
}

std::vector<MachineFormContentState::Entry> MachineFormContentState::_clientEntries() const {
    std::vector<Entry> entries{{std::nullopt, tr("None"), int(DependencyState::active)}};
    if (_clientId) {
        const auto it = std::find_if(_clients.cbegin(), _clients.cend(),
                                     [&](const Client& c) { return c.clientId == *_clientId; });
        if (it == _clients.cend())
            entries.push_back({_clientId, *_clientId, int(DependencyState::unset)});
        else if (it->deletedAt)
            entries.push_back({_clientId, it->name + QLatin1Char(' ') + tr("(deleted)"),
                               int(DependencyState::deleted)});
    }
    for (const Client& c : _clients) {
        if (!c.deletedAt)
            entries.push_back({c.clientId, c.name, int(DependencyState::active)});
    }
    return entries;
}

std::vector<MachineFormContentState::Entry> MachineFormContentState::_locationEntries() const {
    std::vector<Entry> entries{{std::nullopt, tr("None"), int(DependencyState::active)}};
    if (_locationId) {
        for (const ClientLocation& l : _availableLocations) {
            if (l.locationId == *_locationId && l.deletedAt) {
                entries.push_back({_locationId, l.description + QLatin1Char(' ') + tr("(deleted)"),
                                   int(DependencyState::deleted)});
                break;
            }
        }
    }
    for (const ClientLocation& l : _availableLocations) {
        if (!l.deletedAt)
            entries.push_back({l.locationId, l.description, int(DependencyState::active)});
    }
    return entries;
}

QVariantList MachineFormContentState::_variants(const std::vector<Entry>& entries) {
    QVariantList list;
    list.reserve(qsizetype(entries.size()));
    for (const Entry& e : entries)
        list << QVariantMap{{QStringLiteral("text"), e.text}, {QStringLiteral("state"), e.state}};
    return list;
}

int MachineFormContentState::_indexOf(const std::vector<Entry>& entries,
                                      const std::optional<QString>& id) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id)
            return int(i);
    }
    return -1;
}

void MachineFormContentState::chooseType(int index) {
    const auto entries = _typeEntries();
    if (index < 0 || size_t(index) >= entries.size())
        return;
    _typeId = entries[size_t(index)].id;
    emit choicesChanged();
}

void MachineFormContentState::chooseClient(int index) {
    const auto entries = _clientEntries();
    if (index < 0 || size_t(index) >= entries.size())
        return;
    _onClientChanged(entries[size_t(index)].id);
}

void MachineFormContentState::chooseLocation(int index) {
    if (!_clientId)
        return;  // disabled without a client
    const auto entries = _locationEntries();
    if (index < 0 || size_t(index) >= entries.size())
        return;
    _locationId = entries[size_t(index)].id;
    emit choicesChanged();
}

// ---- Save

QCoro::Task<bool> MachineFormContentState::_save() {
    ApiService* api = apiService();
    if (_saving || !api || OfflineService::instance().refuseWrite())
        co_return false;  // every field stays as typed
    if (_knowsSerial && _serialText.trimmed().isEmpty()) {
        _setSerialError(tr("Serial number is required"));
        co_return false;
    }
    _setSerialError({});
    _setSaving(true);

    const QString serial = _knowsSerial ? _serialText.trimmed() : _serialForSwitchOff();
    const bool creating = !_isEditMode;
    auto guard = lifeGuard(this);
    QString failureText;
    try {
        if (creating) {
            auto request = api->createMachine(MachineCreate{serial, _typeId, _clientId, _locationId});
            co_await request;
        } else {
            MachineUpdate body{serial, updateValue(_typeId, _machine->machineTypeId),
                               updateValue(_clientId, _machine->clientId),
                               updateValue(_locationId, _machine->locationId)};
            auto request = api->updateMachine(_machine->serialNumber, std::move(body));
            co_await request;
        }
    } catch (const std::exception& e) {
        failureText = FailureRule::of(e).text;
    }
    if (!guard)
        co_return failureText.isEmpty();  // the form was closed: nothing to show
    if (!failureText.isEmpty()) {
        _setSaving(false);  // everything typed and chosen stays
        SnackBar::instance().showError(AppSharedLocalizations::error() + QStringLiteral(": ") +
                                       failureText);
        co_return false;
    }
    SnackBar::instance().showSuccess(creating ? tr("Created successfully") : tr("Updated successfully"));
    emit saved(creating);  // saving stays on: the form is leaving
    co_return true;
}

// ---- Small setters

void MachineFormContentState::_setLoading(bool on, const QString& error) {
    const bool changed = _loading != on || _loadError != error;
    _loading = on;
    _loadError = error;
    if (changed)
        emit loadingChanged();
}

void MachineFormContentState::_setSaving(bool on) {
    if (_saving == on)
        return;
    _saving = on;
    emit savingChanged();
}

void MachineFormContentState::_setSerialError(const QString& message) {
    if (_serialError == message)
        return;
    _serialError = message;
    emit serialErrorChanged();
}

void MachineFormContentState::_retranslate() {
    emit textsChanged();
    emit choicesChanged();
    if (!_serialError.isEmpty())
        _setSerialError(tr("Serial number is required"));
}

} // namespace tournel
