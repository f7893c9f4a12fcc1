#pragma once

#include "MachinesListModel.h"
#include "masterdetail/SidePanelListState.h"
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
/// The side panel's identity is "serial:" and the selected serial number, or "new" while
/// creating (a machine whose serial number is "new" is not taken for a new machine).
class MachinesListContentState : public SidePanelListState {
    Q_OBJECT
    QML_ELEMENT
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
    /// The serial numbers of all loaded machines in the loaded order, deleted ones included.
    Q_PROPERTY(QStringList existingSerials READ existingSerials NOTIFY totalCountChanged)
public:
    explicit MachinesListContentState(QObject* parent = nullptr);
    ~MachinesListContentState() override;

    MachinesListModel* machines() { return &_model; }
    int totalCount() const { return int(_model.allRecords().size()); }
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
    QStringList existingSerials() const;

    const QList<MachineType>& machineTypes() const { return _machineTypes; }
    const QList<Client>& clients() const { return _clients; }

    /// Reloads machines, machine types and clients together, then filters. When loads overlap,
    /// the last one requested wins; a failure keeps the lists as they were.
    QCoro::Task<> _loadData();
    /// Recomputes the shown machines from the search text and both filters.
    void _applyFilters();
    void _onSearchChanged(const QString& text);
    void _onClientFilterChanged(std::optional<QString> clientId);
    void _onMachineTypeFilterChanged(std::optional<QString> machineTypeId);
    /// Deletes a confirmed machine. Refused while another deletion runs.
    QCoro::Task<> _deleteMachine(QString serialNumber) { return _deleteRecord(std::move(serialNumber)); }

    /// Row texts and reference states of a loaded machine (by serial number).
    Q_INVOKABLE QString _getMachineTypeName(const QString& serialNumber) const;
    Q_INVOKABLE QString _getClientName(const QString& serialNumber) const;
    Q_INVOKABLE QString _getLocationDescription(const QString& serialNumber) const;
    Q_INVOKABLE int _machineTypeDependencyState(const QString& serialNumber) const;
    Q_INVOKABLE int _clientDependencyState(const QString& serialNumber) const;
    Q_INVOKABLE int _locationDependencyState(const QString& serialNumber) const;

    /// Starts `_loadData` without waiting ("Refresh", "Retry").
    void reload() override;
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

signals:
    void totalCountChanged();
    void searchTextChanged();
    void optionsChanged();
    void filtersChanged();

protected:
    QCoro::Task<> _deleteRequest(ApiService& api, QString id) override;
    QString _deletedText() const override;
    QString _deleteFailureText(const std::exception& error) const override;
    void _closeSidePanelOf(const QString& id) override;

private:
    const Machine* _find(const QString& serialNumber) const;
    void _setSelection(std::optional<Machine> machine, bool creating);
    void _retranslate();

    MachinesListModel _model;
    QList<MachineType> _machineTypes;
    QList<Client> _clients;
    QString _searchText;
    std::optional<QString> _clientFilter;
    std::optional<QString> _typeFilter;
    std::optional<Machine> _selected;
};

} // namespace tournel
