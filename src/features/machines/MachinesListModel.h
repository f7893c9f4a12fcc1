#pragma once

#include "lists/MachinesList.h"
#include "model/Client.h"
#include "model/Machine.h"
#include "model/MachineType.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <vector>

namespace tournel {

/// The shown rows of the machines list: the live machines of the last load that match the
/// search, the client filter and the type filter, in the loaded order, each with its reference
/// texts and states, the pending-serial chip and the completeness badges. The search keys are
/// made once per load; a keystroke only scans them.
class MachinesListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        SerialNumberRole = Qt::UserRole + 1,
        TypeNameRole,
        /// A `DependencyState` value.
        TypeStateRole,
        ClientNameRole,
        ClientStateRole,
        LocationTextRole,
        LocationStateRole,
        /// "Nouveau serial : {pending}", empty without a pending serial.
        PendingSerialTextRole,
        /// [{level, count, tooltip, gapBefore}] for `MultiLevelCompletionBadges`.
        BadgesRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// A whole load: the machines (deleted ones included) and the lists the row texts read.
    void setLists(QList<Machine> machines, const QList<MachineType>& machineTypes,
                  const QList<Client>& clients);
    /// Shows the machines that match `filter`.
    void setFilter(const MachineFilter& filter);

    const MachineFilter& filter() const { return _filter; }
    /// Every machine of the last load, deleted ones included, in the loaded order.
    const QList<Machine>& allMachines() const { return _machines; }
    /// The machine shown at `row`, or null.
    const Machine* machineAt(int row) const;
    /// The row showing the machine, or -1.
    int rowOf(const QString& serialNumber) const;
    const MachineRowTexts& rowTexts() const { return _texts; }

    /// Texts are read again (the language changed).
    void refreshTexts();

signals:
    void countChanged();

private:
    void _refilter();

    QList<Machine> _machines;
    MachineSearchIndex _index;
    MachineRowTexts _texts;
    MachineFilter _filter;
    std::vector<int> _shown;  // positions in _machines
};

} // namespace tournel
