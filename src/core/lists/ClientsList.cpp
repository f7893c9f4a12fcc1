#include "lists/ClientsList.h"

#include "lists/SearchKey.h"

#include <QCoreApplication>

#include <algorithm>

namespace tournel {

ClientSearchIndex::ClientSearchIndex(const QList<Client>& clients) {
    _entries.reserve(size_t(clients.size()));
    for (qsizetype i = 0; i < clients.size(); ++i) {
        const Client& c = clients[i];
        Entry e;
        e.name = c.name.toLower();
        e.address = c.address.toLower();
        e.hasZone = c.zoneId.has_value();
        if (e.hasZone)
            e.zoneId = *c.zoneId;
        e.index = int(i);
        e.live = !c.deletedAt;
        _entries.push_back(std::move(e));
    }
    // QString's operator< compares UTF-16 code units, which is the order asked for.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

std::vector<int> ClientSearchIndex::filter(const ClientFilter& filter) const {
    const SearchKey query(filter.search);
    std::vector<int> shown;
    shown.reserve(_entries.size());
    for (const Entry& e : _entries) {
        if (!e.live)
            continue;
        if (filter.zoneId && (!e.hasZone || e.zoneId != *filter.zoneId))
            continue;
        if (!query.isEmpty() && !query.in(e.name) && !query.in(e.address))
            continue;
        shown.push_back(e.index);
    }
    return shown;
}

std::vector<int> filterClients(const QList<Client>& clients, const ClientFilter& filter) {
    return ClientSearchIndex(clients).filter(filter);
}

QString visitFrequencyShortText(const VisitDefinition* definition) {
    // Short forms kept in French whatever the interface language.
    if (!definition)
        return QStringLiteral("-");
    if (definition->type == QLatin1String("twiceDaily"))
        return QStringLiteral("2x/jour");
    const qsizetype days = definition->selectedDays.size();
    if (days == 7)
        return QStringLiteral("7j/7");
    if (days == 0)
        return QStringLiteral("-");
    return QStringLiteral("%1 j/sem").arg(days);
}

ClientRowTexts::ClientRowTexts(const QList<Zone>& zones, const QList<VisitDefinition>& visits)
    : _visits(visits) {
    for (const Zone& z : zones) {
        if (!_zoneNames.contains(z.zoneId))
            _zoneNames.insert(z.zoneId, z.name);
    }
    for (qsizetype i = 0; i < _visits.size(); ++i) {
        if (!_visitIndex.contains(_visits[i].visitId))
            _visitIndex.insert(_visits[i].visitId, i);
    }
}

QString ClientRowTexts::zoneName(const std::optional<QString>& zoneId) const {
    // An empty id is no zone either: the row would otherwise start with a bare " • ".
    if (!zoneId || zoneId->isEmpty())
        return QCoreApplication::translate("ClientsList", "No zone assigned");
    return _zoneNames.value(*zoneId, *zoneId);
}

const VisitDefinition* ClientRowTexts::visitDefinition(const std::optional<QString>& visitId) const {
    if (!visitId)
        return nullptr;
    const auto it = _visitIndex.constFind(*visitId);
    return it == _visitIndex.constEnd() ? nullptr : &_visits[*it];
}

QString ClientRowTexts::visitFrequencyText(const std::optional<QString>& visitId) const {
    return visitFrequencyShortText(visitDefinition(visitId));
}

QString ClientRowTexts::subtitle(const Client& client) const {
    return zoneName(client.zoneId) + QStringLiteral(" • ") + visitFrequencyText(client.visitId);
}

} // namespace tournel
