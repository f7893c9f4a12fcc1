#include "lists/MachinesList.h"

#include "lists/SearchKey.h"

namespace tournel {

MachineSearchIndex::MachineSearchIndex(const QList<Machine>& machines) {
    _entries.reserve(size_t(machines.size()));
    for (const Machine& m : machines) {
        Entry e;
        e.serial = m.serialNumber.toLower();
        if (m.pendingSerial)
            e.pendingSerial = m.pendingSerial->toLower();
        e.clientId = m.clientId;
        e.machineTypeId = m.machineTypeId;
        e.live = !m.deletedAt;
        _entries.push_back(std::move(e));
    }
}

std::vector<int> MachineSearchIndex::filter(const MachineFilter& filter) const {
    const SearchKey query(filter.search);
    std::vector<int> shown;
    shown.reserve(_entries.size());
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.live)
            continue;
        if (filter.clientId && e.clientId != filter.clientId)
            continue;
        if (filter.machineTypeId && e.machineTypeId != filter.machineTypeId)
            continue;
        // An empty pending key never holds a non-empty query, so no separate presence flag.
        if (!query.isEmpty() && !query.in(e.serial) && !query.in(e.pendingSerial))
            continue;
        shown.push_back(int(i));
    }
    return shown;
}

std::vector<int> filterMachines(const QList<Machine>& machines, const MachineFilter& filter) {
    return MachineSearchIndex(machines).filter(filter);
}

QString pendingSerialText(const Machine& machine) {
    if (!machine.pendingSerial)
        return {};
    return QStringLiteral("Nouveau serial : ") + *machine.pendingSerial;  // French in both languages
}

MachineRowTexts::MachineRowTexts(const QList<MachineType>& machineTypes, const QList<Client>& clients)
    : _types(machineTypes), _clients(clients) {
    for (qsizetype i = 0; i < _types.size(); ++i) {
        if (!_typeIndex.contains(_types[i].machineTypeId))
            _typeIndex.insert(_types[i].machineTypeId, i);
    }
    for (qsizetype i = 0; i < _clients.size(); ++i) {
        if (!_clientIndex.contains(_clients[i].clientId))
            _clientIndex.insert(_clients[i].clientId, i);
    }
}

RowReference MachineRowTexts::machineType(const Machine& machine) const {
    if (!machine.machineTypeId)
        return {};
    const auto it = _typeIndex.constFind(*machine.machineTypeId);
    if (it == _typeIndex.constEnd())
        return {*machine.machineTypeId};
    const MachineType& t = _types[*it];
    return {t.name, true, t.deletedAt.has_value()};
}

const Client* MachineRowTexts::_client(const Machine& machine) const {
    if (!machine.clientId)
        return nullptr;
    const auto it = _clientIndex.constFind(*machine.clientId);
    return it == _clientIndex.constEnd() ? nullptr : &_clients[*it];
}

RowReference MachineRowTexts::client(const Machine& machine) const {
    if (!machine.clientId)
        return {QStringLiteral("-")};
    if (const Client* c = _client(machine))
        return {c->name, true, c->deletedAt.has_value()};
    return {*machine.clientId};
}

RowReference MachineRowTexts::location(const Machine& machine) const {
    const Client* c = _client(machine);
    if (!machine.locationId || !c)
        return {QStringLiteral("-")};
    for (const ClientLocation& l : c->locations) {
        if (l.locationId == *machine.locationId)
            return {l.description, true, l.deletedAt.has_value()};
    }
    return {*machine.locationId};
}

} // namespace tournel
