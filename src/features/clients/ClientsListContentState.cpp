#include "ClientsListContentState.h"

#include "api/ApiService.h"
#include "async/Guard.h"
#include "l10n/Retranslation.h"

namespace tournel {

ClientsListContentState::ClientsListContentState(QObject* parent) : SidePanelListState(parent) {
    connect(Retranslation::instance(), &Retranslation::changed, this,
            &ClientsListContentState::_retranslate);
}

ClientsListContentState::~ClientsListContentState() = default;

void ClientsListContentState::reload() {
    _loadData();
}

QCoro::Task<> ClientsListContentState::_loadData() {
    quint64 generation = 0;
    SnapshotTrace trace;
    const quint64 clientsGeneration = ++_clientsGeneration;
    ApiService* api = _beginLoad(generation, trace);
    if (!api)
        co_return;

    auto guard = lifeGuard(this);
    QList<Client> clients;
    QList<Zone> zones;
    QList<VisitDefinition> visits;
    FailureInfo failure;
    // One after the other; a failure of any stops the load.
    try {
        clients = co_await api->getClients(trace);
        if (!guard || !_isCurrentLoad(generation))
            co_return;
        zones = co_await api->getZones(trace);
        if (!guard || !_isCurrentLoad(generation))
            co_return;
        visits = co_await api->getVisitDefinitions(trace);
    } catch (const std::exception& e) {
        failure = FailureRule::of(e);
    }
    if (!guard || !_isCurrentLoad(generation))
        co_return;  // closed, or a later load was requested: this answer is stale

    if (!failure.failed) {
        _zones = std::move(zones);
        _visits = std::move(visits);
        // A refresh of the clients requested after this load has the newer list; it is kept
        // and only its row texts are made again from the new zones and visit definitions.
        if (clientsGeneration == _clientsGeneration)
            _storeClients(std::move(clients));
        else
            _model.setLists(QList<Client>(_model.allRecords()), _zones, _visits);
        emit zoneFilterOptionsChanged();
        emit zoneFilterChanged();  // the entry of the filtered zone may have moved
    }
    _endLoad(trace, failure);  // on a failure the lists keep what they held
}

QCoro::Task<> ClientsListContentState::_refreshClientsList() {
    ApiService* api = apiService();
    if (!api)
        co_return;
    const quint64 clientsGeneration = ++_clientsGeneration;
    auto guard = lifeGuard(this);
    QList<Client> clients;
    try {
        clients = co_await api->getClients();
    } catch (const std::exception&) {
        co_return;  // silent: the list stays as it was
    }
    if (!guard || clientsGeneration != _clientsGeneration)
        co_return;
    _storeClients(std::move(clients));
}

// New clients are shown through the current search and zone filter (`_filterClients`'s rule,
// applied by the model).
void ClientsListContentState::_storeClients(QList<Client> clients) {
    const int before = totalCount();
    _model.setLists(std::move(clients), _zones, _visits);
    if (totalCount() != before)
        emit totalCountChanged();
    emit emptyTextChanged();
}

void ClientsListContentState::_filterClients() {
    _model.setFilter({_searchText, _zoneFilter});
}

void ClientsListContentState::setSearchText(const QString& text) {
    if (_searchText == text)
        return;
    _searchText = text;
    emit searchTextChanged();
    _filterClients();
}

QStringList ClientsListContentState::zoneFilterOptions() const {
    QStringList options{tr("All zones")};
    options.reserve(_zones.size() + 1);
    for (const Zone& zone : _zones)
        options << zone.name;
    return options;
}

int ClientsListContentState::zoneFilterIndex() const {
    if (!_zoneFilter)
        return 0;
    for (qsizetype i = 0; i < _zones.size(); ++i) {
        if (_zones[i].zoneId == *_zoneFilter)
            return int(i) + 1;
    }
    return -1;  // a zone no longer loaded: no entry is shown as chosen
}

void ClientsListContentState::setZoneFilterIndex(int index) {
    std::optional<QString> filter;
    if (index > 0 && index <= _zones.size())
        filter = _zones[index - 1].zoneId;
    if (filter == _zoneFilter)
        return;
    _zoneFilter = std::move(filter);
    emit zoneFilterChanged();
    _filterClients();
}

QString ClientsListContentState::emptyText() const {
    return _model.allRecords().isEmpty() ? tr("No clients") : tr("No results for this search");
}

QString ClientsListContentState::_getZoneName(const QString& zoneId) const {
    return _model.rowTexts().zoneName(zoneId.isEmpty() ? std::nullopt
                                                        : std::optional<QString>(zoneId));
}

QString ClientsListContentState::_getVisitFrequencyText(const QString& visitId) const {
    return _model.rowTexts().visitFrequencyText(visitId.isEmpty() ? std::nullopt
                                                                  : std::optional<QString>(visitId));
}

void ClientsListContentState::toggleClient(const QString& clientId) {
    if (_selected && _selected->clientId == clientId) {
        _setSelection(std::nullopt, false);
        return;
    }
    for (const Client& c : _model.allRecords()) {
        if (c.clientId == clientId) {
            _setSelection(c, false);
            return;
        }
    }
}

void ClientsListContentState::newClient() {
    _setSelection(std::nullopt, true);
}

void ClientsListContentState::closeSidePanel() {
    _setSelection(std::nullopt, false);
}

void ClientsListContentState::formSaved() {
    _setSelection(std::nullopt, false);
    _loadData();
}

void ClientsListContentState::clientCreated(const QString&) {
    // The form stays open on the new client: selection none, creating on, identity "new".
    _refreshClientsList();
}

QString ClientsListContentState::deleteQuestion(const QString& clientId) const {
    QString name;
    for (const Client& c : _model.allRecords()) {
        if (c.clientId == clientId) {
            name = c.name;
            break;
        }
    }
    return tr("Are you sure you want to delete the client \"%1\"?\n\n"
              "This will also delete all associated machines and locations.")
        .arg(name);
}

QCoro::Task<> ClientsListContentState::_deleteRequest(ApiService& api, QString id) {
    return api.deleteClient(std::move(id));
}

QString ClientsListContentState::_deletedText() const {
    return tr("Client deleted");
}

void ClientsListContentState::_closeSidePanelOf(const QString& id) {
    if (_selected && _selected->clientId == id)
        _setSelection(std::nullopt, false);
}

void ClientsListContentState::_setSelection(std::optional<Client> client, bool creating) {
    _selected = std::move(client);
    _setSelectionIdentity(_selected ? _selected->clientId : QString(), creating);
}

void ClientsListContentState::_retranslate() {
    _model.refreshTexts();
    emit emptyTextChanged();
    emit zoneFilterOptionsChanged();
}

} // namespace tournel
