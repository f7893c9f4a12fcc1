#pragma once

#include "MachinesListModel.h"
#include "api/ApiService.h"
#include "feedback/FailureRule.h"
#include "model/Client.h"
#include "model/MachineType.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <optional>

namespace tournel {

/// State of the machines panel (`_MachinesListContentState`): all machines with the machine
/// types and clients of the last load, the search, client and type filters over them, the side
/// panel's selection (a machine, or a new one) and the deletion of a machine.
///
/// The side panel has an identity: the selected machine's serial number, or "new" while
/// creating. The form inside it is built afresh when the identity changes.
class MachinesListContentState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// A load is running (true from the start).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The last load's failure (`failed` false when it succeeded).
    Q_PROPERTY(tournel::FailureInfo failure READ failure NOTIFY failureChanged)
    /// The shown machines.
    Q_PROPERTY(tournel::MachinesListModel* machines READ machines CONSTANT)
    /// Number of machines loaded, deleted ones included (the header's pill).
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    /// The search field, as typed.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    /// The client drop-down: "All", then every loaded client's name in the loaded order.
    Q_PROPERTY(QStringList clientFilterOptions READ clientFilterOptions NOTIFY optionsChanged)
    /// The chosen entry of the client drop-down (0 = all).
    Q_PROPERTY(int clientFilterIndex READ clientFilterIndex WRITE setClientFilterIndex NOTIFY
                   filtersChanged)
    /// The type drop-down: "All", then every loaded machine type's name in the loaded order.
    Q_PROPERTY(QStringList typeFilterOptions READ typeFilterOptions NOTIFY optionsChanged)
    Q_PROPERTY(int typeFilterIndex READ typeFilterIndex WRITE setTypeFilterIndex NOTIFY
                   filtersChanged)
    /// Serial number of the machine open in the side panel, empty when none.
    Q_PROPERTY(QString selectedSerial READ selectedSerial NOTIFY selectionChanged)
    /// The machine open in the side panel as the form reads it, or an empty map.
    Q_PROPERTY(QVariantMap selectedMachine READ selectedMachine NOTIFY selectionChanged)
    /// The side panel shows a new machine.
    Q_PROPERTY(bool creating READ creating NOTIFY selectionChanged)
    Q_PROPERTY(bool sidePanelOpen READ sidePanelOpen NOTIFY selectionChanged)
    /// The side panel's identity: "serial:" and the selected serial number, "new" while
    /// creating, empty when closed. Changes only when the identity does.
    Q_PROPERTY(QString sidePanelIdentity READ sidePanelIdentity NOTIFY sidePanelIdentityChanged)
    /// The serial numbers of all loaded machines in the loaded order, deleted ones included.
    Q_PROPERTY(QStringList existingSerials READ existingSerials NOTIFY totalCountChanged)
    /// A deletion is in flight.
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
public:
    static inline const QString newIdentity = QStringLiteral("new");

    explicit MachinesListContentState(QObject* parent = nullptr);
    ~MachinesListContentState() override;

    bool loading() const { return _loading; }
    FailureInfo failure() const { return _failure; }
    MachinesListModel* machines() { return &_model; }
    int totalCount() const { return int(_model.allMachines().size()); }
    QString searchText() const { return _searchText; }
    void setSearchText(const QString& text) { _onSearchChanged(text); }
    QStringList clientFilterOptions() const;
    int clientFilterIndex() const;
    void setClientFilterIndex(int index);
    QStringList typeFilterOptions() const;
    int typeFilterIndex() const;
    void setTypeFilterIndex(int index);
    QString selectedSerial() const { return _selected ? _selected->serialNumber : QString(); }
    QVariantMap selectedMachine() const;
    const std::optional<Machine>& selected() const { return _selected; }
    bool creating() const { return _creating; }
    bool sidePanelOpen() const { return _selected.has_value() || _creating; }
    QString sidePanelIdentity() const { return _identity; }
    QStringList existingSerials() const;
    bool deleting() const { return _deleting; }

    const QList<MachineType>& machineTypes() const { return _machineTypes; }
    const QList<Client>& clients() const { return _clients; }

    /// The API used by the panel; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;

    /// Reloads machines, machine types and clients together, then filters. When loads overlap,
    /// the last one requested wins; a failure keeps the lists as they were.
    QCoro::Task<> _loadData();
    /// Recomputes the shown machines from the search text and both filters.
    void _applyFilters();
    void _onSearchChanged(const QString& text);
    void _onClientFilterChanged(std::optional<QString> clientId);
    void _onMachineTypeFilterChanged(std::optional<QString> machineTypeId);
    /// Deletes a confirmed machine. Refused while another deletion runs.
    QCoro::Task<> _deleteMachine(QString serialNumber);

    /// Row texts and reference states of a loaded machine (by serial number).
    Q_INVOKABLE QString _getMachineTypeName(const QString& serialNumber) const;
    Q_INVOKABLE QString _getClientName(const QString& serialNumber) const;
    Q_INVOKABLE QString _getLocationDescription(const QString& serialNumber) const;
    Q_INVOKABLE int _machineTypeDependencyState(const QString& serialNumber) const;
    Q_INVOKABLE int _clientDependencyState(const QString& serialNumber) const;
    Q_INVOKABLE int _locationDependencyState(const QString& serialNumber) const;

    /// Starts `_loadData` without waiting ("Refresh", "Retry").
    Q_INVOKABLE void reload();
    /// A tap on a row: opens the machine in the side panel, or closes it when it is open.
    Q_INVOKABLE void toggleMachine(const QString& serialNumber);
    /// "Add": the side panel shows an empty form.
    Q_INVOKABLE void _navigateToForm();
    /// The form's `onClose`: nothing is reloaded.
    Q_INVOKABLE void closeSidePanel();
    /// The form's `onSaved`: the panel closes and everything is reloaded.
    Q_INVOKABLE void formSaved();
    /// The confirmation text of deleting a machine.
    Q_INVOKABLE QString deleteQuestion(const QString& serialNumber) const;
    /// The dialog answered yes.
    Q_INVOKABLE void confirmDelete(const QString& serialNumber);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void loadingChanged();
    void failureChanged();
    void totalCountChanged();
    void searchTextChanged();
    void optionsChanged();
    void filtersChanged();
    void selectionChanged();
    void sidePanelIdentityChanged();
    void deletingChanged();
    /// A load stored its results or its failure.
    void loaded();
    /// A deletion ended (`ok` false on a refusal or failure).
    void deleteFinished(bool ok);

private:
    const Machine* _find(const QString& serialNumber) const;
    void _setLoading(bool on);
    void _setFailure(const FailureInfo& failure);
    void _setDeleting(bool on);
    void _setSelection(std::optional<Machine> machine, bool creating);
    void _retranslate();

    QPointer<ApiService> _apiOverride;
    MachinesListModel _model;
    QList<MachineType> _machineTypes;
    QList<Client> _clients;
    bool _loading = true;
    FailureInfo _failure;
    QString _searchText;
    std::optional<QString> _clientFilter;
    std::optional<QString> _typeFilter;
    std::optional<Machine> _selected;
    bool _creating = false;
    QString _identity;
    bool _deleting = false;
    quint64 _loadGeneration = 0;
};

} // namespace tournel
