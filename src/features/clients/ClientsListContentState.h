#pragma once

#include "ClientsListModel.h"
#include "masterdetail/SidePanelListState.h"
#include "api/ApiService.h"
#include "feedback/FailureRule.h"
#include "model/Client.h"
#include "model/VisitDefinition.h"
#include "model/Zone.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <optional>

namespace tournel {

/// State of the clients panel: all clients with the zones and visit definitions of the last
/// load, the search and zone filter over them, the side panel's selection (a client, or a new
/// one) and the deletion of a client.
///
/// The side panel's identity is the selected client's id, or "new" while creating.
class ClientsListContentState : public SidePanelListState {
    Q_OBJECT
    QML_ELEMENT
    /// The shown clients.
    Q_PROPERTY(tournel::ClientsListModel* clients READ clients CONSTANT)
    /// Number of clients loaded, deleted ones included (the header's pill).
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    /// The text of an empty list: "No clients" or "No results for this search".
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY emptyTextChanged)
    /// The search field, as typed.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    /// The zone drop-down: "All zones", then the loaded zones' names in the loaded order.
    Q_PROPERTY(QStringList zoneFilterOptions READ zoneFilterOptions NOTIFY zoneFilterOptionsChanged)
    /// The chosen entry of the zone drop-down (0 = all zones).
    Q_PROPERTY(int zoneFilterIndex READ zoneFilterIndex WRITE setZoneFilterIndex NOTIFY
                   zoneFilterChanged)
    /// The zone id filtered on, empty for all zones.
    Q_PROPERTY(QString zoneFilter READ zoneFilter NOTIFY zoneFilterChanged)
    /// Id of the client open in the side panel, empty when none.
    Q_PROPERTY(QString selectedClientId READ selectedClientId NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedClientName READ selectedClientName NOTIFY selectionChanged)
    /// The selected client as the side panel's form takes it (a `Client`), undefined when none.
    Q_PROPERTY(QVariant selectedClientValue READ selectedClientValue NOTIFY selectionChanged)
public:
    explicit ClientsListContentState(QObject* parent = nullptr);
    ~ClientsListContentState() override;

    ClientsListModel* clients() { return &_model; }
    int totalCount() const { return int(_model.allRecords().size()); }
    QString emptyText() const;
    QString searchText() const { return _searchText; }
    void setSearchText(const QString& text);
    QStringList zoneFilterOptions() const;
    int zoneFilterIndex() const;
    void setZoneFilterIndex(int index);
    QString zoneFilter() const { return _zoneFilter.value_or(QString()); }
    QString selectedClientId() const { return _selected ? _selected->clientId : QString(); }
    QString selectedClientName() const { return _selected ? _selected->name : QString(); }
    QVariant selectedClientValue() const {
        return _selected ? QVariant::fromValue(*_selected) : QVariant();
    }
    /// The client open in the side panel, as selected.
    const std::optional<Client>& selectedClient() const { return _selected; }

    const QList<Zone>& zones() const { return _zones; }
    const QList<VisitDefinition>& visitDefinitions() const { return _visits; }

    /// Reloads clients, zones and visit definitions, one after the other, then filters. When
    /// loads overlap, the last one requested wins.
    QCoro::Task<> _loadData();
    /// Reloads the clients alone (after the side panel created one); failures are silent.
    QCoro::Task<> _refreshClientsList();
    /// Deletes a confirmed client. Refused while another deletion runs.
    QCoro::Task<> _deleteClient(QString clientId) { return _deleteRecord(std::move(clientId)); }
    /// Recomputes the shown clients from the search text and the zone filter.
    void _filterClients();

    /// "No zone assigned", the loaded zone's name, or the id itself.
    Q_INVOKABLE QString _getZoneName(const QString& zoneId) const;
    /// The short French visit-frequency text of a visit id ("-", "2x/jour", "7j/7", "{n} j/sem").
    Q_INVOKABLE QString _getVisitFrequencyText(const QString& visitId) const;

    /// Starts `_loadData` without waiting ("Refresh", "Retry").
    void reload() override;
    /// A tap on a row: opens the client in the side panel, or closes it when it is open already.
    Q_INVOKABLE void toggleClient(const QString& clientId);
    /// "New client": the side panel shows an empty form.
    Q_INVOKABLE void newClient();
    /// The form's close or cancel: nothing is reloaded.
    Q_INVOKABLE void closeSidePanel();
    /// The form saved an existing client: the panel closes and everything is reloaded.
    Q_INVOKABLE void formSaved();
    /// The form created a client and stays open on it: the clients are refreshed.
    Q_INVOKABLE void clientCreated(const QString& clientId);
    /// The confirmation text of deleting a client.
    Q_INVOKABLE QString deleteQuestion(const QString& clientId) const;

signals:
    void totalCountChanged();
    void emptyTextChanged();
    void searchTextChanged();
    void zoneFilterOptionsChanged();
    void zoneFilterChanged();

protected:
    QCoro::Task<> _deleteRequest(ApiService& api, QString id) override;
    QString _deletedText() const override;
    void _closeSidePanelOf(const QString& id) override;

private:
    void _setSelection(std::optional<Client> client, bool creating);
    void _storeClients(QList<Client> clients);
    void _retranslate();

    ClientsListModel _model;
    QList<Zone> _zones;
    QList<VisitDefinition> _visits;
    QString _searchText;
    std::optional<QString> _zoneFilter;
    std::optional<Client> _selected;
    /// Client list requests (full loads and refreshes); only the last one stores its clients.
    quint64 _clientsGeneration = 0;
};

} // namespace tournel
