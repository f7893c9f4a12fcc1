#include "AttributionIndicators.h"

#include "ClientAssignments.h"

#include <cmath>

namespace tournel::attribution {

Indicators indicatorsOf(const PlanningState& state) {
    Indicators out;
    for (const Machine& machine : state.machines()) {
        if (!machineCounts(state, machine, MachineScope::Week))
            continue;
        ++out.machines;
        if (isUnassignedMachine(state, machine.serialNumber))
            ++out.unassigned;
    }
    const int operators = state.operatorCount();
    if (operators == 0) {
        out.average = QStringLiteral("0");
    } else {
        // Rounded to one decimal first, then always written with one (QString::number is
        // locale-independent: a point whatever the interface language).
        const double rounded = std::round(double(out.machines) * 10.0 / operators) / 10.0;
        out.average = QString::number(rounded, 'f', 1);
    }
    return out;
}

QString Indicators::machinesText() const {
    return QString::number(machines) + QStringLiteral(" machines");
}

QString Indicators::averageText() const {
    return QStringLiteral("moy. ") + average + QStringLiteral("/op.");
}

QString Indicators::unassignedText() const {
    if (unassigned == 0)
        return QStringLiteral("tout assigné");
    return QString::number(unassigned) + QStringLiteral(" non assignée") +
           (unassigned >= 2 ? QStringLiteral("s") : QString());
}

} // namespace tournel::attribution
