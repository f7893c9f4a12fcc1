#pragma once

#include "PlanningState.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVarLengthArray>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The attribution table: one row per listed client (in creation mode the clients without
/// `deleted_at`, otherwise all of them, in the snapshot's order), the columns "Client",
/// "Machines", then one per operator in the snapshot's order. An operator cell counts the
/// client's machines (the week's machine set) whose effective operator is that operator.
///
/// A new snapshot that differs from the previous one only by its pending changes (same lists,
/// same routes) recomputes only the rows of the clients whose machines changed and reports them
/// with dataChanged; other snapshots reset the model.
class AttributionTableModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    /// The displayed week with the pending changes applied.
    Q_PROPERTY(tournel::PlanningState state READ state WRITE setState NOTIFY stateChanged)
    /// The highlighted client; "" for none.
    Q_PROPERTY(QString selectedClientId READ selectedClientId WRITE setSelectedClientId NOTIFY
                   selectedClientIdChanged)
    /// No client is listed.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY emptyChanged)
public:
    enum Column { ClientColumn = 0, MachinesColumn = 1, FirstOperatorColumn = 2 };
    Q_ENUM(Column)

    enum Role {
        /// The column's kind: a `Column` value, FirstOperatorColumn for every operator column.
        KindRole = Qt::UserRole + 1,
        ClientIdRole,
        NameRole,
        DeletedRole,
        MultiOperatorRole,
        UnassignedRole,
        NoPositionRole,
        SelectedRole,
        /// The client's `machine_count` as read from the server.
        MachineCountRole,
        /// Operator columns (cells and headings): the operator's id and colour.
        OperatorIdRole,
        OperatorColorRole,
        /// Operator cells: the count and whether a pending change gives the operator a machine.
        CountRole,
        PendingForOperatorRole,
    };
    Q_ENUM(Role)

    explicit AttributionTableModel(QObject* parent = nullptr);

    const PlanningState& state() const { return _state; }
    void setState(const PlanningState& state);
    QString selectedClientId() const { return _selectedClientId; }
    void setSelectedClientId(const QString& clientId);
    bool isEmpty() const { return _rows.isEmpty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The row of a client; -1 when it is not listed.
    Q_INVOKABLE int rowOfClient(const QString& clientId) const;

signals:
    void stateChanged();
    void selectedClientIdChanged();
    void emptyChanged();

private:
    struct OperatorCell {
        qsizetype position = 0;
        int count = 0;
        bool pending = false;
    };
    struct Row {
        qsizetype clientIndex = 0;
        QVarLengthArray<OperatorCell, 2> cells;
        bool multiOperator = false;
        bool unassigned = true;
    };

    void _reset();
    void _updateRows(const PendingChanges& previous);
    /// Fills the row's cells and flags from `_state`; with `indexSerials`, also records which
    /// serials the row depends on.
    void _computeRow(int row, bool indexSerials);
    const OperatorCell* _cell(const Row& row, int column) const;
    void _emitRowChanged(int row, const QList<int>& roles = {});

    PlanningState _state;
    QString _selectedClientId;
    QList<Row> _rows;
    QHash<QString, QVarLengthArray<int, 1>> _rowsByClient;
    QHash<QString, QVarLengthArray<int, 1>> _rowsBySerial;
};

} // namespace tournel
