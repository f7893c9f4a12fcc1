#pragma once

#include "PendingChanges.h"
#include "lists/StringIndex.h"
#include "model/Records.h"
#include "week/IsoWeek.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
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
/// The indexes hold positions, never copies of the ids: a snapshot of 20,000 clients and 80,000
/// machines is indexed in a few hash passes, and freed as a few vectors.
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

    /// The union of all routes' serials, client ids and operator ids (routes without one left
    /// out). The first two are made at each call; their counts and `isClientAssigned` are not.
    QSet<QString> assignedMachineIds() const;
    QSet<QString> assignedClientIds() const;
    const QSet<QString>& assignedOperatorIds() const { return _week->assignedOperators; }
    int assignedMachinesCount() const { return int(_week->serials.size()); }
    int assignedClientsCount() const { return int(_week->clients.size()); }
    int assignedOperatorsCount() const { return int(assignedOperatorIds().size()); }
    /// Some route of the week lists the client.
    bool isClientAssigned(const QString& clientId) const;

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
    struct Lists {
        QList<Operator> operators;
        QList<Client> clients;
        QList<Machine> machines;
        StringIndex operatorPositions;
        StringIndex clientPositions;
        // Made at the first lookup by serial: only a save looks machines up by serial, for a
        // few of them, while every load would pay for hashing all the serials.
        mutable std::optional<StringIndex> machinePositions;
        // The machines of the client at position p (the first with its id), in list order:
        // clientMachines[clientMachineStart[p] … clientMachineStart[p + 1]).
        std::vector<qint32> clientMachineStart;
        std::vector<qint32> clientMachines;
        // Machines whose client is not in the list, by that client id.
        QHash<QString, QList<qsizetype>> orphanMachines;
    };
    /// A text of a route's list: route `route`, entry `entry`.
    struct RouteEntry {
        qint32 route;
        qint32 entry;
    };
    struct Week {
        int year = 0;
        int weekNumber = 0;
        QList<RouteModel> routes;
        // Every serial on a route, in route order; the index keeps each serial's first entry,
        // and `nextHolder` chains the entries of the same serial on later routes (-1 ends).
        std::vector<RouteEntry> serialEntries;
        std::vector<qint32> nextHolder;
        StringIndex serials;
        std::vector<RouteEntry> clientEntries;
        StringIndex clients;
        QHash<QString, qsizetype> routeByOperator;
        QSet<QString> assignedOperators;

        QStringView serialAt(qsizetype i) const {
            return routes[serialEntries[size_t(i)].route].machineIds[serialEntries[size_t(i)].entry];
        }
        QStringView clientAt(qsizetype i) const {
            return routes[clientEntries[size_t(i)].route].clientIds[clientEntries[size_t(i)].entry];
        }
        /// The first entry of the serial, or -1.
        qsizetype firstHolder(QStringView serial) const {
            return serials.find(serial, [this](qsizetype i) { return serialAt(i); });
        }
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
