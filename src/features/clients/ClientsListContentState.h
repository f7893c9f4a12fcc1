#pragma once

#include "ClientsListModel.h"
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
/// The side panel has an identity: the selected client's id, or "new" while creating. The form
/// inside it is built afresh when the identity changes and kept while it stays the same, also
/// across reloads of the list.
class ClientsListContentState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// A full load is running (true from the start).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The last load's failure (`failed` false when it succeeded).
    Q_PROPERTY(tournel::FailureInfo failure READ failure NOTIFY failureChanged)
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
    /// The side panel shows a new client.
    Q_PROPERTY(bool creating READ creating NOTIFY selectionChanged)
    Q_PROPERTY(bool sidePanelOpen READ sidePanelOpen NOTIFY selectionChanged)
    /// The side panel's identity: the selected client's id, "new" while creating, empty when
    /// closed. Changes only when the identity does.
    Q_PROPERTY(QString sidePanelIdentity READ sidePanelIdentity NOTIFY sidePanelIdentityChanged)
    /// A deletion is in flight.
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
public:
    /// The side panel's identity while a new client is being created.
    static inline const QString newIdentity = QStringLiteral("new");

    explicit ClientsListContentState(QObject* parent = nullptr);
    ~ClientsListContentState() override;

    bool loading() const { return _loading; }
    FailureInfo failure() const { return _failure; }
    ClientsListModel* clients() { return &_model; }
    int totalCount() const { return int(_model.allClients().size()); }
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
    bool creating() const { return _creating; }
    bool sidePanelOpen() const { return _selected.has_value() || _creating; }
    QString sidePanelIdentity() const { return _identity; }
    bool deleting() const { return _deleting; }

    const QList<Zone>& zones() const { return _zones; }
    const QList<VisitDefinition>& visitDefinitions() const { return _visits; }

    /// The API used by the panel; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;

    /// Reloads clients, zones and visit definitions, one after the other, then filters. When
    /// loads overlap, the last one requested wins.
    QCoro::Task<> _loadData();
    /// Reloads the clients alone (after the side panel created one); failures are silent.
    QCoro::Task<> _refreshClientsList();
    /// Deletes a confirmed client. Refused while another deletion runs.
    QCoro::Task<> _deleteClient(QString clientId);
    /// Recomputes the shown clients from the search text and the zone filter.
    void _filterClients();

    /// "No zone assigned", the loaded zone's name, or the id itself.
    Q_INVOKABLE QString _getZoneName(const QString& zoneId) const;
    /// The short French visit-frequency text of a visit id ("-", "2x/jour", "7j/7", "{n} j/sem").
    Q_INVOKABLE QString _getVisitFrequencyText(const QString& visitId) const;

    /// Starts `_loadData` without waiting ("Refresh", "Retry").
    Q_INVOKABLE void reload();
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
    /// The dialog answered yes.
    Q_INVOKABLE void confirmDelete(const QString& clientId);

    // QQmlParserStatus: a panel made by QML starts its load at once.
    void classBegin() override {}
    void componentComplete() override;

signals:
    void loadingChanged();
    void failureChanged();
    void totalCountChanged();
    void emptyTextChanged();
    void searchTextChanged();
    void zoneFilterOptionsChanged();
    void zoneFilterChanged();
    void selectionChanged();
    void sidePanelIdentityChanged();
    void deletingChanged();
    /// A full load stored its results or its failure.
    void loaded();
    /// A deletion ended (`ok` false on a refusal or failure).
    void deleteFinished(bool ok);

private:
    void _setLoading(bool on);
    void _setFailure(const FailureInfo& failure);
    void _setDeleting(bool on);
    void _setSelection(std::optional<Client> client, bool creating);
    void _storeClients(QList<Client> clients);
    void _retranslate();

    QPointer<ApiService> _apiOverride;
    ClientsListModel _model;
    QList<Zone> _zones;
    QList<VisitDefinition> _visits;
    bool _loading = true;
    FailureInfo _failure;
    QString _searchText;
    std::optional<QString> _zoneFilter;
    std::optional<Client> _selected;
    bool _creating = false;
    QString _identity;
    bool _deleting = false;
    /// Full loads requested so far; only the last one stores its answer.
    quint64 _loadGeneration = 0;
    /// Client list requests (full loads and refreshes); only the last one stores its clients.
    quint64 _clientsGeneration = 0;
};

} // namespace tournel
