#pragma once

#include "PlanningState.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QVarLengthArray>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// One operator's share of the week once the pending changes are saved.
struct OperatorWorkload {
    QString operatorId;
    QString name;
    QColor color;
    int machineCount = 0;
    int clientCount = 0;
    /// One of the operator's machines comes from a pending change.
    bool hasPending = false;

    friend bool operator==(const OperatorWorkload&, const OperatorWorkload&) = default;
};

/// The summary bar: one workload per operator, in the snapshot's operator order, operators
/// without machines included. A snapshot that differs from the previous one only by its pending
/// changes moves only the machines whose change moved, and reports only the chips that changed.
class OperatorSummaryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// The displayed week with the pending changes applied.
    Q_PROPERTY(tournel::PlanningState state READ state WRITE setState NOTIFY stateChanged)
public:
    enum Role {
        OperatorIdRole = Qt::UserRole + 1,
        NameRole,
        ColorRole,
        MachineCountRole,
        ClientCountRole,
        HasPendingRole,
    };
    Q_ENUM(Role)

    explicit OperatorSummaryModel(QObject* parent = nullptr);

    const PlanningState& state() const { return _state; }
    void setState(const PlanningState& state);
    const QList<OperatorWorkload>& workloads() const { return _workloads; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();

private:
    /// Per operator: machines per client id (the chip counts the keys) and pending machines.
    struct Tally {
        QHash<QString, int> machinesByClient;
        int pendingMachines = 0;
    };

    void _computeEffectiveWorkloads();
    void _applyPendingChanges(const PendingChanges& previous);
    /// Adds (+1) or takes away (-1) the machine at `index` under `pending`; returns the
    /// operator's position, -1 when the machine counts for nobody.
    qsizetype _count(qsizetype index, const PendingChanges& pending, int sign);
    void _refreshWorkload(qsizetype position);

    PlanningState _state;
    QList<OperatorWorkload> _workloads;
    QList<Tally> _tallies;
    /// The machines that count this week (deleted ones left out in creation mode), by serial.
    QHash<QString, QVarLengthArray<qsizetype, 1>> _machinesBySerial;
};

} // namespace tournel
