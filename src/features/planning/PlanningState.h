#pragma once

#include "PendingChanges.h"
#include "model/Records.h"
#include "week/IsoWeek.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVarLengthArray>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tournel {

/// An immutable snapshot of one planning week: the operators, clients and machines (deleted
/// ones included), the week's routes in the server's order, and the pending changes of the
/// attribution screen. The lookups the views need for every machine (machine by serial, the
/// machines of a client, the first route holding a serial, an operator's route and position)
/// are indexed once per snapshot, so the effective operator of a machine is O(1).
///
/// Copies are cheap: the lists and their indexes are shared. `copyWith` shares the reference
/// lists and indexes only the new routes; `withPendingChanges` shares everything.
class PlanningState {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(int year READ year CONSTANT)
    Q_PROPERTY(int weekNumber READ weekNumber CONSTANT)
    /// The week has at least one route.
    Q_PROPERTY(bool hasExistingRoutes READ hasExistingRoutes CONSTANT)
    /// The week has no route yet.
    Q_PROPERTY(bool isCreationMode READ isCreationMode CONSTANT)
    /// The week lies before the current planning week (read at the time of the call).
    Q_PROPERTY(bool isPastWeek READ isPastWeekNow)
    Q_PROPERTY(int assignedOperatorsCount READ assignedOperatorsCount CONSTANT)
    Q_PROPERTY(int assignedClientsCount READ assignedClientsCount CONSTANT)
    Q_PROPERTY(int assignedMachinesCount READ assignedMachinesCount CONSTANT)
    Q_PROPERTY(int operatorCount READ operatorCount CONSTANT)
    Q_PROPERTY(int clientCount READ clientCount CONSTANT)
    Q_PROPERTY(int machineCount READ machineCount CONSTANT)
    Q_PROPERTY(int routeCount READ routeCount CONSTANT)
    Q_PROPERTY(int pendingChangeCount READ pendingChangeCount CONSTANT)
public:
    /// An empty snapshot (year and week 0, no lists).
    PlanningState();
    PlanningState(int year, int weekNumber, QList<Operator> operators, QList<Client> clients,
                  QList<Machine> machines, QList<RouteModel> routes);

    int year() const { return _week->year; }
    int weekNumber() const { return _week->weekNumber; }
    IsoWeek week() const { return {year(), weekNumber()}; }

    const QList<Operator>& operators() const { return _lists->operators; }
    const QList<Client>& clients() const { return _lists->clients; }
    const QList<Machine>& machines() const { return _lists->machines; }
    const QList<RouteModel>& routes() const { return _week->routes; }
    const PendingChanges& pendingChanges() const { return _pending; }

    int operatorCount() const { return int(operators().size()); }
    int clientCount() const { return int(clients().size()); }
    int machineCount() const { return int(machines().size()); }
    int routeCount() const { return int(routes().size()); }
    int pendingChangeCount() const { return int(_pending.size()); }

    bool hasExistingRoutes() const { return !routes().isEmpty(); }
    bool isCreationMode() const { return routes().isEmpty(); }
    /// True when the week comes before the current planning week of `today` (by default the
    /// local date now).
    bool isPastWeek(std::optional<QDate> today = std::nullopt) const;
    bool isPastWeekNow() const { return isPastWeek(); }

    /// The union of all routes' serials, client ids and operator ids (routes without one left out).
    const QSet<QString>& assignedMachineIds() const { return _week->assignedMachines; }
    const QSet<QString>& assignedClientIds() const { return _week->assignedClients; }
    const QSet<QString>& assignedOperatorIds() const { return _week->assignedOperators; }
    int assignedMachinesCount() const { return int(assignedMachineIds().size()); }
    int assignedClientsCount() const { return int(assignedClientIds().size()); }
    int assignedOperatorsCount() const { return int(assignedOperatorIds().size()); }

    /// The clients with both coordinates / lacking either, in list order.
    QList<Client> clientsWithCoords() const;
    QList<Client> clientsWithoutCoords() const;

    /// The first route of the operator in `routes`; nullptr when none.
    const RouteModel* getRouteForOperator(const QString& operatorId) const;
    /// A new snapshot with the same week, lists and pending changes and the given routes.
    PlanningState copyWith(QList<RouteModel> routes) const;
    /// The same snapshot with other pending changes.
    PlanningState withPendingChanges(PendingChanges pending) const;

    // Indexes.
    /// The first machine with that serial; nullptr when none.
    const Machine* machineBySerial(const QString& serial) const;
    /// The client with that id; nullptr when none.
    const Client* clientById(const QString& clientId) const;
    /// The machines whose `client_id` is the client's, in list order.
    QList<const Machine*> machinesOfClient(const QString& clientId) const;
    /// The first route, in `routes` order, whose `machine_ids` holds the serial; nullptr when none.
    const RouteModel* firstRouteWithMachine(const QString& serial) const;
    /// Every route whose `machine_ids` holds the serial, in `routes` order.
    QList<const RouteModel*> routesWithMachine(const QString& serial) const;
    /// Position of the operator among `operators`; -1 when absent.
    qsizetype operatorPosition(const QString& operatorId) const;

    /// The operator the machine will have once the pending changes are saved: the pending value
    /// ("" meaning none), otherwise the operator of the first route holding the serial. Nothing
    /// when there is none.
    std::optional<QString> effectiveOperatorOf(const QString& serial) const;
    /// The same rule with other pending changes than the snapshot's.
    std::optional<QString> effectiveOperatorOf(const QString& serial, const PendingChanges& pending) const;
    bool hasPendingChange(const QString& serial) const { return _pending.contains(serial); }

    /// For QML: the effective operator, "" for none.
    Q_INVOKABLE QString effectiveOperator(const QString& serial) const;
    Q_INVOKABLE bool machineHasPendingChange(const QString& serial) const { return hasPendingChange(serial); }
    /// The operator's colour: entry (position mod 15) of `operatorColors`, grey when absent.
    Q_INVOKABLE QColor operatorColor(const QString& operatorId) const;

private:
    using RouteIndexes = QVarLengthArray<qsizetype, 2>;
    struct Lists {
        QList<Operator> operators;
        QList<Client> clients;
        QList<Machine> machines;
        QHash<QString, qsizetype> operatorPositions;
        QHash<QString, qsizetype> clientPositions;
        QHash<QString, qsizetype> machinePositions;
        QHash<QString, QList<qsizetype>> machinesByClient;
    };
    struct Week {
        int year = 0;
        int weekNumber = 0;
        QList<RouteModel> routes;
        QHash<QString, RouteIndexes> routesByMachine;
        QHash<QString, qsizetype> routeByOperator;
        QSet<QString> assignedMachines;
        QSet<QString> assignedClients;
        QSet<QString> assignedOperators;
    };

    PlanningState(std::shared_ptr<const Lists> lists, std::shared_ptr<const Week> week,
                  PendingChanges pending);
    static std::shared_ptr<const Lists> _indexLists(QList<Operator> operators, QList<Client> clients,
                                                    QList<Machine> machines);
    static std::shared_ptr<const Week> _indexWeek(int year, int weekNumber, QList<RouteModel> routes);

    std::shared_ptr<const Lists> _lists;
    std::shared_ptr<const Week> _week;
    PendingChanges _pending;
};

} // namespace tournel
