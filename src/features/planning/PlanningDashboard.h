#pragma once

#include "PlanningEnums.h"
#include "PlanningState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The three figures of the planning dashboard: assigned operators, clients and machines of the
/// week against all operators, clients and machines (deleted clients and machines included).
class PlanningFigures {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(int assignedOperators MEMBER assignedOperators)
    Q_PROPERTY(int totalOperators MEMBER totalOperators)
    Q_PROPERTY(int assignedClients MEMBER assignedClients)
    Q_PROPERTY(int totalClients MEMBER totalClients)
    Q_PROPERTY(int assignedMachines MEMBER assignedMachines)
    Q_PROPERTY(int totalMachines MEMBER totalMachines)
    /// The cards' values: "{assigned}/{total}".
    Q_PROPERTY(QString operatorsValue READ operatorsValue)
    Q_PROPERTY(QString clientsValue READ clientsValue)
    Q_PROPERTY(QString machinesValue READ machinesValue)
public:
    int assignedOperators = 0;
    int totalOperators = 0;
    int assignedClients = 0;
    int totalClients = 0;
    int assignedMachines = 0;
    int totalMachines = 0;

    QString operatorsValue() const { return countValue(assignedOperators, totalOperators); }
    QString clientsValue() const { return countValue(assignedClients, totalClients); }
    QString machinesValue() const { return countValue(assignedMachines, totalMachines); }
    static QString countValue(int assigned, int total);

    friend bool operator==(const PlanningFigures&, const PlanningFigures&) = default;
};

/// The dashboard figures of a snapshot.
PlanningFigures planningFigures(const PlanningState& state);

/// The dashboard's actions, in display order: a past week offers only to view the attribution
/// (and the van stock when it has routes); a current or future week offers the attribution, the
/// van stock (with routes), the copy of the previous week, and the reset (with routes).
QList<PlanningAction> dashboardActions(bool isPastWeek, bool hasRoutes);

} // namespace tournel
