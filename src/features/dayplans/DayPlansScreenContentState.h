#pragma once

#include "DayRoute.h"
#include "DaySheet.h"
#include "DayStopsModel.h"
#include "RoutePlanningController.h"
#include "storage/DayPlanStore.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <atomic>
#include <memory>

namespace tournel {

class DayPlanStore;

/// State of the day plans panel: for the planning controller's displayed week, the operator and
/// day shown, the day's stops in the drive's order with distances and times, the clients the
/// day cannot place, the depot and timing settings, and the printed day sheets.
///
/// The order of a day is the one kept on this workstation (brought up to date with the route
/// when the route changed on the server), otherwise the solver's, which is then kept. The solver
/// runs on a worker thread; the last request wins and a result that arrives after the panel
/// closed changes nothing. Nothing here writes to the server.
class DayPlansScreenContentState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The planning controller; the registered one when none is given.
    Q_PROPERTY(tournel::RoutePlanningController* controller READ controller WRITE setController NOTIFY controllerChanged)
    /// Visit frequencies and machine types are being loaded.
    Q_PROPERTY(bool isLoadingReferences READ isLoadingReferences NOTIFY referencesChanged)
    /// Text of the failure of the last reference load; "" when none.
    Q_PROPERTY(QString referencesError READ referencesError NOTIFY referencesChanged)
    /// One entry per operator with a route this week: {operatorId, name, color, stopCount}.
    Q_PROPERTY(QVariantList operatorTabs READ operatorTabs NOTIFY dayChanged)
    Q_PROPERTY(QString selectedOperatorId READ selectedOperatorId WRITE selectOperator NOTIFY dayChanged)
    /// 0 = Monday … 6 = Sunday.
    Q_PROPERTY(int selectedDay READ selectedDay WRITE selectDay NOTIFY dayChanged)
    /// Seven entries, Monday first: {day, label (abbreviated weekday), count}.
    Q_PROPERTY(QVariantList dayChips READ dayChips NOTIFY dayChanged)
    Q_PROPERTY(tournel::DayStopsModel* stops READ stops CONSTANT)
    Q_PROPERTY(tournel::NotPlacedModel* notPlaced READ notPlaced CONSTANT)
    /// The stop selected in the list and on the map; -1 for none.
    Q_PROPERTY(int selectedStop READ selectedStop WRITE selectStop NOTIFY selectedStopChanged)
    Q_PROPERTY(bool isOptimising READ isOptimising NOTIFY isOptimisingChanged)
    /// The shown order was changed by hand after the last optimisation.
    Q_PROPERTY(bool orderIsManual READ orderIsManual NOTIFY orderChanged)
    /// What happened to the kept order when the route changed; "" when nothing did.
    Q_PROPERTY(QString notice READ notice NOTIFY orderChanged)
    /// "12.3 km · 1 h 05 · back at 09:05": the day's totals.
    Q_PROPERTY(QString totalsText READ totalsText NOTIFY orderChanged)
    /// The drawn path: [{latitude, longitude}], from the depot and back when there is one.
    Q_PROPERTY(QVariantList path READ path NOTIFY orderChanged)
    /// The box around the stops and the depot: {valid, south, west, north, east}, with a margin.
    Q_PROPERTY(QVariantMap bounds READ bounds NOTIFY orderChanged)
    Q_PROPERTY(bool hasDepot READ hasDepot NOTIFY settingsChanged)
    Q_PROPERTY(QString depotName READ depotName NOTIFY settingsChanged)
    Q_PROPERTY(double depotLatitude READ depotLatitude NOTIFY settingsChanged)
    Q_PROPERTY(double depotLongitude READ depotLongitude NOTIFY settingsChanged)
    /// The stored settings as the form shows them (C locale).
    Q_PROPERTY(QString depotLatitudeText READ depotLatitudeText NOTIFY settingsChanged)
    Q_PROPERTY(QString depotLongitudeText READ depotLongitudeText NOTIFY settingsChanged)
    Q_PROPERTY(QString startTimeText READ startTimeText NOTIFY settingsChanged)
    Q_PROPERTY(QString speedText READ speedText NOTIFY settingsChanged)
    Q_PROPERTY(QString serviceText READ serviceText NOTIFY settingsChanged)
    /// The loaded week is past: orders are shown, not changed.
    Q_PROPERTY(bool isPastWeek READ isPastWeek NOTIFY dayChanged)
    Q_PROPERTY(bool isPrinting READ isPrinting NOTIFY isPrintingChanged)
public:
    explicit DayPlansScreenContentState(QObject* parent = nullptr);
    /// With another store than the program's (tests).
    DayPlansScreenContentState(DayPlanStore* store, QObject* parent = nullptr);
    ~DayPlansScreenContentState() override;

    RoutePlanningController* controller() const;
    void setController(RoutePlanningController* controller);

    bool isLoadingReferences() const { return _isLoadingReferences; }
    QString referencesError() const { return _referencesError; }
    QVariantList operatorTabs() const;
    QString selectedOperatorId() const { return _operatorId; }
    int selectedDay() const { return _day; }
    QVariantList dayChips() const;
    DayStopsModel* stops() { return &_stops; }
    NotPlacedModel* notPlaced() { return &_notPlaced; }
    int selectedStop() const { return _selectedStop; }
    bool isOptimising() const { return _optimising; }
    bool orderIsManual() const { return _manual; }
    QString notice() const { return _notice; }
    QString totalsText() const;
    QVariantList path() const;
    QVariantMap bounds() const;
    bool hasDepot() const { return _depot.has_value(); }
    QString depotName() const { return _depot ? _depot->name : QString(); }
    double depotLatitude() const { return _depot ? _depot->latitude : 0; }
    double depotLongitude() const { return _depot ? _depot->longitude : 0; }
    QString depotLatitudeText() const;
    QString depotLongitudeText() const;
    QString startTimeText() const { return clockText(_timing.startMinutes); }
    QString speedText() const;
    QString serviceText() const;
    bool isPastWeek() const;
    bool isPrinting() const { return _printing; }

    /// The ordered stops of the shown day (client ids).
    QStringList order() const { return _order; }

    void selectOperator(const QString& operatorId);
    void selectDay(int day);
    void selectStop(int row);

    /// Loads the visit frequencies and machine types together (on opening and Refresh).
    QCoro::Task<> _loadReferences();
    /// Orders the shown day with the solver and keeps the order.
    QCoro::Task<> _optimise();
    /// Writes one PDF with a page per operator and day with stops; true when written.
    QCoro::Task<bool> _printDaySheets(QString path);

    Q_INVOKABLE void reloadReferences() { _loadReferences(); }
    /// "Optimise" and "Restore optimised order".
    Q_INVOKABLE void optimise() { _optimise(); }
    /// Moves a stop (drag in the list, or up and down from the keyboard); keeps the order as
    /// arranged by hand. False when refused (past week, optimisation running, bad rows).
    Q_INVOKABLE bool moveStop(int from, int to);
    /// Stores the depot; the refusal's text, or "" when stored.
    Q_INVOKABLE QString saveDepot(const QString& name, const QString& latitudeText, const QString& longitudeText);
    /// "Set depot here": the depot at a point of the map, keeping its name.
    Q_INVOKABLE QString setDepotHere(double latitude, double longitude);
    Q_INVOKABLE void clearDepot();
    /// Stores start time, speed and service time; the refusal's text, or "" when stored.
    Q_INVOKABLE QString saveTiming(const QString& startText, const QString& speedText, const QString& serviceText);
    Q_INVOKABLE void printDaySheets(const QString& path) { _printDaySheets(path); }
    /// "day-sheets-2026-W51.pdf".
    Q_INVOKABLE QString daySheetsFileName() const;

signals:
    void controllerChanged();
    void referencesChanged();
    void dayChanged();
    void selectedStopChanged();
    void isOptimisingChanged();
    void orderChanged();
    void settingsChanged();
    void isPrintingChanged();
    /// A print ended: the file when written, "" when not.
    void printFinished(const QString& path);

private:
    struct DayKey {
        IsoWeek week;
        QString operatorId;
        int day = 0;
        friend bool operator==(const DayKey&, const DayKey&) = default;
    };
    DayKey _key() const;
    DayPlanStore& _store();
    /// Recomputes the shown day from the snapshot, the kept order and the settings.
    void _rebuild();
    /// Shows `order` for the current stops.
    void _show(QStringList order, bool manual);
    /// The kept order of a day brought up to date with `stops` (kept again when it changed);
    /// nothing when none is kept.
    std::optional<KeptDayOrder> _keptOrder(const DayKey& key, const QList<DayStop>& stops, ReconciledOrder* how);
    void _keep(const DayKey& key, const QStringList& order, bool manual);
    void _setOptimising(bool on);
    void _reportStoreError(const QString& text);

    QPointer<RoutePlanningController> _controller;
    DayPlanStore* _ownStore = nullptr;
    QMetaObject::Connection _stateConnection;
    QHash<QString, VisitDefinition> _definitions;
    QHash<QString, QString> _typeNames;
    bool _isLoadingReferences = true;
    QString _referencesError;
    quint64 _referencesGeneration = 0;
    QString _operatorId;
    int _day = 0;
    DaySelection _selection;
    QStringList _order;
    bool _manual = false;
    QString _notice;
    DayStopsModel _stops;
    NotPlacedModel _notPlaced;
    int _selectedStop = -1;
    std::optional<Depot> _depot;
    DayTiming _timing;
    bool _optimising = false;
    quint64 _solveGeneration = 0;
    std::shared_ptr<std::atomic<bool>> _cancel;
    bool _printing = false;
    QString _storeErrorShown;
};

} // namespace tournel
