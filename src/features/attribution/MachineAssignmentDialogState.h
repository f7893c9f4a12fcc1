#pragma once

#include "PlanningState.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// State of the machine assignment dialog for one client of the displayed week: which of the
/// client's machines are selected, and the operator each machine has in the dialog. It starts
/// from the stored routes only (the screen's pending changes are not shown) and writes nothing:
/// an assignment is reported through `assigned`, and the screen records it.
class MachineAssignmentDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The client's name and " (N machines)".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool hasMachines READ hasMachines NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    /// "N sélectionnée(s)".
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY changed)
    /// One entry per machine: {serial, title, deleted, selectable, selected, location, oldSerial, tint}.
    Q_PROPERTY(QVariantList machineRows READ machineRows NOTIFY changed)
    /// "Available" first, then one entry per operator:
    /// {operatorId, name, available, color, count, countText, enabled}.
    Q_PROPERTY(QVariantList operatorRows READ operatorRows NOTIFY changed)
public:
    explicit MachineAssignmentDialogState(QObject* parent = nullptr);

    /// Opens the dialog on a client of the week (`initState`).
    Q_INVOKABLE void open(const QString& clientId, const tournel::PlanningState& state);

    /// The client's machines: deleted ones left out in creation mode, sorted by location id
    /// (a machine without location sorts as "").
    QList<const Machine*> _clientMachines() const;
    /// Description of the machine's location in its client's locations; the location id itself
    /// when not found; "" for a machine without client.
    QString _getLocationDescription(const Machine& machine) const;

    /// The selection, in the order the machines were selected.
    const QStringList& selectedSerials() const { return _selected; }
    /// The operator of a machine in the dialog; "" for none.
    QString localAssignment(const QString& serial) const { return _local.value(serial); }

    Q_INVOKABLE void _selectUnassigned();
    Q_INVOKABLE void _selectAll();
    Q_INVOKABLE void _clearSelection();
    /// Adds or removes a live machine of the client.
    Q_INVOKABLE void toggle(const QString& serial);
    /// Gives the selected machines to the operator ("" for none): reports them through
    /// `assigned` in selection order, then updates the dialog and clears the selection. Nothing
    /// happens without a selection. Returns the serials reported.
    Q_INVOKABLE QStringList assign(const QString& operatorId);

    QString subtitle() const;
    bool hasMachines() const { return !_machines.isEmpty(); }
    int selectedCount() const { return int(_selected.size()); }
    QString selectionText() const;
    QVariantList machineRows() const;
    QVariantList operatorRows() const;

    /// "1 machine", "2 machines", "0 machine".
    static QString machineCountText(int count);

signals:
    void changed();
    void assigned(const QStringList& serials, const QString& operatorId);

private:
    void _initState();
    bool _selectable(const QString& serial) const;

    PlanningState _state;
    QString _clientId;
    QList<const Machine*> _machines;  // points into _state's shared lists
    QStringList _selected;
    QHash<QString, QString> _local;  // serial -> operator, "" for none
};

} // namespace tournel
