#pragma once

#include "PlanningState.h"

#include <QAbstractListModel>
#include <QColor>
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
/// without machines included.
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
    static QList<OperatorWorkload> _computeEffectiveWorkloads(const PlanningState& state);

    PlanningState _state;
    QList<OperatorWorkload> _workloads;
};

} // namespace tournel
