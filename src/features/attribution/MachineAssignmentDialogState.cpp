/*
 * Holds the state of the dialog that assigns one client's machines to operators. `open` copies the
 * snapshot and client id; `_initState` lists the machines, maps each serial to the operator of the
 * first route holding it, and preselects the live, unassigned ones. `toggle` and `assign` edit the
 * selection and that local map, emitting `changed` each time. `machineRows` and `operatorRows`
 * turn the state into maps for QML. The snapshot itself is never edited: `assign` emits `assigned`
 * for the screen to apply.
 */
#include "MachineAssignmentDialogState.h"

#include "ClientAssignments.h"

#include <QColor>

#include <algorithm>

namespace tournel {

namespace {

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

MachineAssignmentDialogState::MachineAssignmentDialogState(QObject* parent) : QObject(parent) {}

void MachineAssignmentDialogState::open(const QString& clientId, const PlanningState& state) {
    _state = state;
    _clientId = clientId;
    _initState();
}

QList<const Machine*> MachineAssignmentDialogState::_clientMachines() const {
    QList<const Machine*> machines = attribution::clientMachines(_state, _clientId, attribution::MachineScope::Week);
    // Machines without a location count as the empty string and come first. The stable sort keeps
    // the week's order among machines of one location.
    std::stable_sort(machines.begin(), machines.end(), [](const Machine* a, const Machine* b) {
        return a->locationId.value_or(QString()) < b->locationId.value_or(QString());
    });
    return machines;
}

// Without a client id there is no description. When the client or the location is not found, the
// location id itself is shown.
QString MachineAssignmentDialogState::_getLocationDescription(const Machine& machine) const {
    if (!machine.clientId)
        return {};
    const QString locationId = machine.locationId.value_or(QString());
    if (const Client* client = _state.clientById(*machine.clientId)) {
        for (const ClientLocation& location : client->locations)
            if (location.locationId == locationId)
                return location.description;
    }
    return locationId;
}

void MachineAssignmentDialogState::_initState() {
    _machines = _clientMachines();
    _selected.clear();
    _local.clear();
    for (const Machine* machine : std::as_const(_machines)) {
        const RouteModel* route = _state.firstRouteWithMachine(machine->serialNumber);
        // No route, or a route with no employee, gives "", which means unassigned.
        const QString op = route ? route->employeeId.value_or(QString()) : QString();
        _local.insert(machine->serialNumber, op);
        // The `contains` check keeps a serial listed twice from being selected twice.
        if (op.isEmpty() && !machine->deletedAt && !_selected.contains(machine->serialNumber))
            _selected.append(machine->serialNumber);
    }
    emit changed();
}

// Unknown serials and deleted machines cannot be selected.
bool MachineAssignmentDialogState::_selectable(const QString& serial) const {
    for (const Machine* machine : _machines)
        if (machine->serialNumber == serial)
            return !machine->deletedAt;
    return false;
}

void MachineAssignmentDialogState::_selectUnassigned() {
    _selected.clear();
    for (const Machine* machine : std::as_const(_machines))
        if (!machine->deletedAt && _local.value(machine->serialNumber).isEmpty())
            _selected.append(machine->serialNumber);
    emit changed();
}

void MachineAssignmentDialogState::_selectAll() {
    for (const Machine* machine : std::as_const(_machines))
        if (!machine->deletedAt && !_selected.contains(machine->serialNumber))
            _selected.append(machine->serialNumber);
    emit changed();
}

void MachineAssignmentDialogState::_clearSelection() {
    if (_selected.isEmpty())
        return;
    _selected.clear();
    emit changed();
}

void MachineAssignmentDialogState::toggle(const QString& serial) {
    // Deselecting is always allowed; selecting needs a known, live machine.
    if (_selected.removeOne(serial)) {
        emit changed();
        return;
    }
    if (!_selectable(serial))
        return;
    _selected.append(serial);
    emit changed();
}

QStringList MachineAssignmentDialogState::assign(const QString& operatorId) {
    if (_selected.isEmpty())
        return {};
    // A copy is taken because the selection is cleared below. The screen is told before the
    // dialog's own map changes. With three serials selected and "E1", all three map to "E1", the
    // selection empties, and the three are returned. An empty selection returns nothing and emits
    // nothing.
    const QStringList serials = _selected;
    // The screen hears of it first, then the dialog shows it.
    emit assigned(serials, operatorId);
    for (const QString& serial : serials)
        _local.insert(serial, operatorId);
    _selected.clear();
    emit changed();
    return serials;
}

QString MachineAssignmentDialogState::machineCountText(int count) {
    // 0 and 1 give "machine"; 2 and up give "machines".
    return QString::number(count) + (count >= 2 ? QStringLiteral(" machines") : QStringLiteral(" machine"));
}

QString MachineAssignmentDialogState::subtitle() const {
    const Client* client = _state.clientById(_clientId);
    // Falls back to the client id when the snapshot has no such client.
    return (client ? client->name : _clientId) + QStringLiteral(" (") + QString::number(_machines.size()) +
           QStringLiteral(" machines)");
}

QString MachineAssignmentDialogState::selectionText() const {
    return QString::number(_selected.size()) + QStringLiteral(" sélectionnée(s)");
}

QVariantList MachineAssignmentDialogState::machineRows() const {
    QVariantList rows;
    rows.reserve(_machines.size());
    for (const Machine* machine : _machines) {
        const QString& serial = machine->serialNumber;
        const bool deleted = machine->deletedAt.has_value();
        const QString op = _local.value(serial);
        QColor tint = Qt::transparent;
        // Deleted machines get a faint grey wash. Machines of an operator the snapshot knows get
        // that operator's colour at 15%. All others stay transparent.
        if (deleted)
            tint = withAlpha(QColor(0x9E, 0x9E, 0x9E), 0.08);
        else if (!op.isEmpty() && _state.operatorPosition(op) >= 0)
            tint = withAlpha(_state.operatorColor(op), 0.15);
        // The title shows the pending serial when there is one, and `oldSerial` then carries the
        // stored serial.
        rows.append(QVariantMap{
            {QStringLiteral("serial"), serial},
            {QStringLiteral("title"), machine->pendingSerial.value_or(serial)},
            {QStringLiteral("deleted"), deleted},
            {QStringLiteral("selectable"), !deleted},
            {QStringLiteral("selected"), _selected.contains(serial)},
            {QStringLiteral("location"), machine->locationId ? _getLocationDescription(*machine) : QString()},
            {QStringLiteral("oldSerial"), machine->pendingSerial ? serial : QString()},
            {QStringLiteral("tint"), tint},
        });
    }
    return rows;
}

QVariantList MachineAssignmentDialogState::operatorRows() const {
    QVariantList rows;
    // Operator buttons are enabled only while something is selected.
    const bool enabled = !_selected.isEmpty();
    // Counts every listed machine, deleted ones included, whose local operator equals `op`; ""
    // counts the unassigned ones.
    auto countOf = [this](const QString& op) {
        int n = 0;
        for (const Machine* machine : _machines)
            if (_local.value(machine->serialNumber) == op)
                ++n;
        return n;
    };
    const int available = countOf(QString());
    // The first row is the unassigned bucket, shown in grey and marked `available`.
    rows.append(QVariantMap{{QStringLiteral("operatorId"), QString()},
                            {QStringLiteral("name"), QString()},
                            {QStringLiteral("available"), true},
                            {QStringLiteral("color"), QColor(0x9E, 0x9E, 0x9E)},
                            {QStringLiteral("count"), available},
                            {QStringLiteral("countText"), machineCountText(available)},
                            {QStringLiteral("enabled"), enabled}});
    // One row per operator in the snapshot's order, even when it has no machine of this client.
    for (const Operator& op : _state.operators()) {
        const int n = countOf(op.employeeId);
        rows.append(QVariantMap{{QStringLiteral("operatorId"), op.employeeId},
                                {QStringLiteral("name"), op.name},
                                {QStringLiteral("available"), false},
                                {QStringLiteral("color"), _state.operatorColor(op.employeeId)},
                                {QStringLiteral("count"), n},
                                {QStringLiteral("countText"), machineCountText(n)},
                                {QStringLiteral("enabled"), enabled}});
    }
    return rows;
}

} // namespace tournel
