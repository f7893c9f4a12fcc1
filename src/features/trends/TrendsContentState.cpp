#include "TrendsContentState.h"

#include "OperatorColors.h"
#include "TrendsCsv.h"
#include "api/ApiService.h"
#include "api/ConnectionError.h"
#include "async/Guard.h"
#include "async/RunGuarded.h"
#include "feedback/SnackBar.h"
#include "l10n/Retranslation.h"
#include "week/IsoWeek.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tournel {

namespace {

/// A figure in the interface language: no decimals when whole, otherwise one.
QString figure(double value) {
    const double rounded = std::round(value * 10.0) / 10.0;
    const bool whole = std::abs(rounded - std::round(rounded)) < 1e-9;
    return QLocale().toString(rounded, 'f', whole ? 0 : 1);
}

QString percentText(double ratio) {
    return QCoreApplication::translate("tournel::TrendsContentState", "%1%").arg(QLocale().toString(int(std::lround(ratio * 100.0))));
}

/// "87% (174/200)", or "nothing planned".
QString visitText(const VisitCount& c) {
    const std::optional<double> ratio = c.ratio();
    if (!ratio)
        return QCoreApplication::translate("tournel::TrendsContentState", "nothing planned");
    return QStringLiteral("%1 (%2/%3)").arg(percentText(*ratio)).arg(c.visited).arg(c.planned);
}

struct References {
    std::optional<QList<Item>> items;
    std::optional<QList<Category>> categories;
    QList<Operator> operators;
    std::optional<QList<RouteMachine>> routeMachines;
    std::exception_ptr failure;
};

/// The reference lists of the charts, all requested together. Each list that fails leaves its
/// part unknown; the first failure is kept.
QCoro::Task<References> fetchReferences(ApiService* api, RefillWeek current) {
    References out;
    if (!api)
        co_return out;
    auto itemsRequest = api->getItems();
    auto categoriesRequest = api->getCategories();
    auto operatorsRequest = api->getOperators();
    auto routesRequest = api->getRoutesByWeek(current.year, current.weekNumber);
    auto machinesRequest = api->getMachines();
    auto typesRequest = api->getMachineTypes();
    auto clientsRequest = api->getClients();
    auto itemsTask = settle(std::move(itemsRequest));
    auto categoriesTask = settle(std::move(categoriesRequest));
    auto operatorsTask = settle(std::move(operatorsRequest));
    auto routesTask = settle(std::move(routesRequest));
    auto machinesTask = settle(std::move(machinesRequest));
    auto typesTask = settle(std::move(typesRequest));
    auto clientsTask = settle(std::move(clientsRequest));
    auto items = co_await itemsTask;
    auto categories = co_await categoriesTask;
    auto operators = co_await operatorsTask;
    auto routes = co_await routesTask;
    auto machines = co_await machinesTask;
    auto types = co_await typesTask;
    auto clients = co_await clientsTask;

    for (std::exception_ptr f : {items.failure(), categories.failure(), operators.failure(), routes.failure(),
                                 machines.failure(), types.failure(), clients.failure()}) {
        if (f && !out.failure)
            out.failure = f;
    }
    if (items && categories) {
        out.items = std::move(items.get());
        out.categories = std::move(categories.get());
    }
    if (operators)
        out.operators = std::move(operators.get());
    if (routes && machines && types && clients)
        out.routeMachines = TrendsAggregation::routeMachines(routes.get(), machines.get(), types.get(), clients.get());
    co_return out;
}

} // namespace

QString StaleMachineRow::lastVisitText() const {
    if (weeks < 0)
        return QCoreApplication::translate("tournel::TrendsContentState", "never in range");
    if (weeks == 0)
        return QCoreApplication::translate("tournel::TrendsContentState", "this week");
    return QCoreApplication::translate("tournel::TrendsContentState", "%n week(s) ago", nullptr, weeks);
}

TrendsContentState::TrendsContentState(QObject* parent) : QObject(parent), _stale(this) {
    // Week texts, "Uncategorized" and the notice follow the language.
    connect(Retranslation::instance(), &Retranslation::changed, this, [this] {
        if (_hasResult)
            _rebuild();
        emit noticeChanged();
    });
}

TrendsContentState::~TrendsContentState() = default;

void TrendsContentState::useServices(ApiService* api, RefillsDatabase* database,
                                     RefillsSyncService::TodayFunction today) {
    delete _sync;
    _sync = new RefillsSyncService(api, database, std::move(today), this);
}

RefillsSyncService* TrendsContentState::syncService() {
    if (!_sync)
        _sync = new RefillsSyncService(nullptr, nullptr, {}, this);
    return _sync;
}

QList<RefillWeek> TrendsContentState::rangeOfWeeks() const {
    const RefillWeek current = _sync ? _sync->currentWeek() : RefillsSyncService().currentWeek();
    QList<RefillWeek> weeks{current};
    IsoWeek w{current.year, current.weekNumber};
    while (weeks.size() < _rangeWeeks) {
        w = previousPlanningWeek(w);
        weeks.prepend(RefillWeek{w.year, w.week});
    }
    return weeks;
}

// --- loads ---------------------------------------------------------------------------------

void TrendsContentState::refresh() { loadInitial(); }

QCoro::Task<> TrendsContentState::loadInitial() {
    const quint64 generation = ++_generation;
    auto guard = lifeGuard(this);
    _setLoading(true);
    _setSyncing(true);
    RefillsSyncService* sync = syncService();
    ApiService* api = nullptr;
    try {
        api = sync->api();
    } catch (const std::exception&) {
        // No API: the lists stay unknown and every week fails with the same reason.
    }

    // The lists travel beside the synchronisation; the weeks wait for it, so that the cache
    // it fills serves them.
    auto referencesTask = fetchReferences(api, sync->currentWeek());
    auto syncRun = settle(sync->syncPastWeeks());
    Outcome<int> synced = co_await syncRun;
    if (!guard)
        co_return;
    if (generation == _generation)
        _setSyncing(false, synced ? QString() : tournel::errorText(synced.failure()));

    const QList<RefillWeek> range = rangeOfWeeks();
    auto weeksTask = _fetchWeeks(sync, range);
    References references = co_await referencesTask;
    QList<WeekOutcome> weeks = co_await weeksTask;
    if (!guard || generation != _generation)
        co_return;  // closed, or refreshed since: this answer is not shown

    // Lists that could not be read keep what an earlier opening read.
    if (references.items) {
        _catalogue = TrendsCatalogue(*references.items, *references.categories, references.operators);
        QList<Category> byName = *references.categories;
        std::stable_sort(byName.begin(), byName.end(), [](const Category& a, const Category& b) {
            return QString::compare(a.categoryName, b.categoryName, Qt::CaseSensitive) < 0;
        });
        _categoryOrder.clear();
        for (const Category& c : byName)
            _categoryOrder.append(c.categoryId);
    }
    if (references.routeMachines)
        _routeMachines = std::move(references.routeMachines);
    if (references.failure)
        _referencesFailure = _failureOf(references.failure);
    else if (!api)
        _referencesFailure = _failureOf(std::make_exception_ptr(std::logic_error("No ApiService")));
    else
        _referencesFailure.reset();

    _digests.clear();
    _weekFailures.clear();
    _takeWeeks(std::move(weeks));
    co_await _completeRange(generation, QSet<RefillWeek>(range.begin(), range.end()));
}

QCoro::Task<QList<TrendsContentState::WeekOutcome>> TrendsContentState::_fetchWeeks(RefillsSyncService* sync,
                                                                                  QList<RefillWeek> weeks) {
    // Every week is asked for at once: stored weeks answer at once, as their stored text, which
    // is boiled down without building its records; the others travel together.
    const QPointer<RefillsSyncService> service(sync);
    std::vector<QCoro::Task<Outcome<RefillsSyncService::WeekSource>>> tasks;
    tasks.reserve(std::size_t(weeks.size()));
    for (const RefillWeek& w : weeks) {
        auto request = sync->getWeeklySource(w.year, w.weekNumber);
        tasks.push_back(settle(std::move(request)));
    }
    QList<WeekOutcome> out;
    QList<qsizetype> unreadable;
    out.reserve(weeks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Outcome<RefillsSyncService::WeekSource> outcome = co_await tasks[i];
        WeekOutcome w{weeks[qsizetype(i)], std::nullopt, outcome.failure()};
        if (outcome) {
            const RefillsSyncService::WeekSource& source = outcome.get();
            if (source.summary)
                w.digest = TrendsAggregation::digest(*source.summary);
            else if (!(w.digest = TrendsAggregation::digestDocument(source.document)))
                unreadable.append(out.size());
        }
        out.append(std::move(w));
    }
    // A stored text this reader cannot read goes the whole way, which says why or fetches the
    // week again.
    for (const qsizetype index : unreadable) {
        if (!service)
            co_return out;  // the panel closed: nobody reads these any more
        const RefillWeek w = out[index].week;
        auto request = service->getWeeklySummary(w.year, w.weekNumber);
        auto again = settle(std::move(request));
        Outcome<DailySummaryResponse> outcome = co_await again;
        out[index].failure = outcome.failure();
        if (outcome)
            out[index].digest = TrendsAggregation::digest(outcome.get());
    }
    co_return out;
}

QCoro::Task<> TrendsContentState::_completeRange(quint64 generation, QSet<RefillWeek> tried) {
    auto guard = lifeGuard(this);
    // The range may grow while weeks are on their way: fetch what it still lacks, each week
    // once per load.
    for (;;) {
        QList<RefillWeek> missing;
        for (const RefillWeek& w : _missingWeeks()) {
            if (!tried.contains(w)) {
                missing.append(w);
                tried.insert(w);
            }
        }
        if (missing.isEmpty())
            break;
        auto fetch = _fetchWeeks(syncService(), missing);
        QList<WeekOutcome> outcomes = co_await fetch;
        if (!guard || generation != _generation)
            co_return;
        _takeWeeks(std::move(outcomes));
    }
    _rebuild();
    _setLoading(false);
}

void TrendsContentState::_takeWeeks(QList<WeekOutcome> outcomes) {
    for (WeekOutcome& o : outcomes) {
        if (o.digest) {
            _digests.insert(o.week, std::move(*o.digest));
            _weekFailures.remove(o.week);
        } else if (o.failure) {
            _weekFailures.insert(o.week, _failureOf(o.failure));
        }
    }
}

QList<RefillWeek> TrendsContentState::_missingWeeks() const {
    QList<RefillWeek> out;
    for (const RefillWeek& w : rangeOfWeeks())
        if (!_digests.contains(w))
            out.append(w);
    return out;
}

void TrendsContentState::setRangeWeeks(int weeks) {
    if (!rangeOptions().contains(weeks) || weeks == _rangeWeeks)
        return;
    _rangeWeeks = weeks;
    emit rangeWeeksChanged();
    if (_loading)
        return;  // the running load takes the new range in before it ends
    if (_missingWeeks().isEmpty()) {
        _rebuild();
        return;
    }
    _setLoading(true);
    _completeRange(++_generation, {});
}

void TrendsContentState::setOperatorFilter(const QString& operatorId) {
    if (_operatorFilter == operatorId)
        return;
    _operatorFilter = operatorId;
    emit operatorFilterChanged();
    if (_hasResult)
        _rebuild();
}

void TrendsContentState::setQuantityUnit(const QString& unit) {
    if (_quantityUnit == unit || !_trends.unit(unit))
        return;
    _quantityUnit = _trends.unit(unit)->unit;
    emit quantitiesChanged();
}

// --- derived views -------------------------------------------------------------------------

void TrendsContentState::_rebuild() {
    const MainArea before = mainArea();
    const QList<RefillWeek> weeks = rangeOfWeeks();
    QList<const TrendsAggregation::WeekDigest*> digests;
    digests.reserve(weeks.size());
    for (const RefillWeek& w : weeks) {
        auto it = _digests.constFind(w);
        digests.append(it == _digests.constEnd() ? nullptr : &it.value());
    }
    _trends = TrendsAggregation(weeks, digests, _catalogue, _operatorFilter);
    _hasResult = true;
    if (!_trends.unit(_quantityUnit))
        _quantityUnit = _trends.units().isEmpty() ? QString() : _trends.units().first().unit;

    QList<StaleMachineRow> rows;
    if (_routeMachines) {
        for (const auto& m : _trends.staleMachines(*_routeMachines))
            rows.append(StaleMachineRow{m.serial, m.typeName, m.clientName, m.weeksSinceLastVisit.value_or(-1)});
    }
    _stale.setRows(std::move(rows));
    emit chartsChanged();
    emit quantitiesChanged();
    emit noticeChanged();
    _emitMainArea(before);
}

QString TrendsContentState::_displayName(const QString& operatorId, const QString& operatorName) {
    if (!operatorName.isEmpty())
        return operatorName;
    return operatorId.isEmpty() ? tr("No operator") : operatorId;
}

QVariantList TrendsContentState::operatorOptions() const {
    QVariantList out;
    for (const auto& op : _trends.operators()) {
        if (op.operatorId.isEmpty())
            continue;  // a route without operator: the empty filter already means everyone
        out.append(QVariantMap{{QStringLiteral("text"), _displayName(op.operatorId, op.operatorName)},
                               {QStringLiteral("value"), op.operatorId},
                               {QStringLiteral("color"), operatorColorAt(op.colorPosition)}});
    }
    return out;
}

QStringList TrendsContentState::weekLabels() const {
    QStringList out;
    for (const RefillWeek& w : _trends.weeks())
        out.append(QStringLiteral("W%1").arg(w.weekNumber, 2, 10, QLatin1Char('0')));
    return out;
}

int TrendsContentState::labelStep() const {
    const qsizetype n = _trends.weeks().size();
    return n <= 13 ? 1 : n <= 26 ? 2 : 4;
}

QVariantList TrendsContentState::gaps() const {
    QVariantList out;
    const int n = int(_trends.weeks().size());
    for (int i = 0; i < n; ++i) {
        if (_trends.isGap(i))
            out.append(QVariantMap{{QStringLiteral("index"), i},
                                   {QStringLiteral("text"), i == n - 1 ? tr("Unavailable") : tr("No data")}});
    }
    return out;
}

QVariantList TrendsContentState::visitLines() const {
    // A week without a ratio (a gap, or nothing planned) breaks the line.
    auto segmentsOf = [](const QList<std::optional<VisitCount>>& weeks) {
        QVariantList segments, current;
        for (qsizetype i = 0; i < weeks.size(); ++i) {
            const std::optional<double> ratio = weeks[i] ? weeks[i]->ratio() : std::nullopt;
            if (ratio) {
                current.append(QVariantMap{{QStringLiteral("x"), int(i)}, {QStringLiteral("y"), *ratio * 100.0}});
            } else if (!current.isEmpty()) {
                segments.append(QVariant(current));
                current.clear();
            }
        }
        if (!current.isEmpty())
            segments.append(QVariant(current));
        return segments;
    };
    QVariantList out;
    for (const auto& line : _trends.operatorLines()) {
        // A line with nothing to draw (a route without machines) stays out of the legend; the
        // read-outs still name it.
        const QVariantList segments = segmentsOf(line.weeks);
        if (segments.isEmpty())
            continue;
        out.append(QVariantMap{{QStringLiteral("name"), _displayName(line.operatorId, line.operatorName)},
                               {QStringLiteral("color"), operatorColorAt(line.colorPosition)},
                               {QStringLiteral("total"), false},
                               {QStringLiteral("segments"), segments}});
    }
    if (_operatorFilter.isEmpty() && !_trends.operatorLines().isEmpty())
        out.append(QVariantMap{{QStringLiteral("name"), tr("Company total")},
                               {QStringLiteral("total"), true},
                               {QStringLiteral("segments"), segmentsOf(_trends.totals())}});
    return out;
}

double TrendsContentState::visitsMax() const {
    double top = 100.0;
    auto consider = [&](const QList<std::optional<VisitCount>>& weeks) {
        for (const auto& c : weeks)
            if (c && c->ratio())
                top = std::max(top, *c->ratio() * 100.0);
    };
    for (const auto& line : _trends.operatorLines())
        consider(line.weeks);
    consider(_trends.totals());
    return std::ceil(top / 10.0) * 10.0;
}

QStringList TrendsContentState::quantityUnits() const {
    QStringList out;
    for (const auto& u : _trends.units())
        out.append(u.unit);
    return out;
}

const TrendsAggregation::UnitSeries* TrendsContentState::_shownUnit() const {
    return _trends.unit(_quantityUnit);
}

int TrendsContentState::_colorIndexOf(const QString& categoryKey) const {
    return int(_categoryOrder.indexOf(categoryKey));  // -1 for "Uncategorized"
}

QVariantList TrendsContentState::quantitySets() const {
    QVariantList out;
    const auto* unit = _shownUnit();
    if (!unit)
        return out;
    for (const auto& c : unit->categories) {
        QVariantList values;
        for (const auto& v : c.weeks)
            values.append(v.value_or(0.0));
        out.append(QVariantMap{{QStringLiteral("key"), c.key},
                               {QStringLiteral("name"), c.name},
                               {QStringLiteral("icon"), c.icon},
                               {QStringLiteral("colorIndex"), _colorIndexOf(c.key)},
                               {QStringLiteral("values"), values}});
    }
    return out;
}

double TrendsContentState::quantityMax() const {
    const auto* unit = _shownUnit();
    double top = 0.0;
    if (!unit)
        return top;
    for (qsizetype i = 0; i < _trends.weeks().size(); ++i) {
        double sum = 0.0;
        for (const auto& c : unit->categories)
            sum += std::max(0.0, c.weeks[i].value_or(0.0));
        top = std::max(top, sum);
    }
    return top;
}

QVariantList TrendsContentState::topMachines() const {
    QVariantList out;
    const auto top = _trends.topMachines();
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        out.append(QVariantMap{{QStringLiteral("label"), it->serial}, {QStringLiteral("refills"), it->refills}});
    return out;
}

double TrendsContentState::topMachinesMax() const {
    const auto top = _trends.topMachines();
    return top.isEmpty() ? 0.0 : double(top.first().refills);
}

// --- read-outs -----------------------------------------------------------------------------

QString TrendsContentState::visitsReadout(int weekIndex) const {
    const RefillWeek w = _trends.weeks().value(weekIndex);
    if (weekIndex < 0 || weekIndex >= _trends.weeks().size())
        return {};
    QStringList lines{weekLabel(w.year, w.weekNumber) + QStringLiteral(" · ") +
                      weekDateRange(w.year, w.weekNumber, QLocale())};
    if (_trends.isGap(weekIndex)) {
        lines.append(weekIndex == _trends.weeks().size() - 1 ? tr("Unavailable") : tr("No data"));
        return lines.join(QLatin1Char('\n'));
    }
    if (_operatorFilter.isEmpty() && _trends.totals()[weekIndex])
        lines.append(tr("Company total") + QStringLiteral(": ") + visitText(*_trends.totals()[weekIndex]));
    for (const auto& line : _trends.operatorLines()) {
        if (const auto& c = line.weeks[weekIndex])
            lines.append(_displayName(line.operatorId, line.operatorName) + QStringLiteral(": ") + visitText(*c));
    }
    if (lines.size() == 1)
        lines.append(tr("No refills"));
    return lines.join(QLatin1Char('\n'));
}

QString TrendsContentState::quantitiesReadout(int weekIndex) const {
    if (weekIndex < 0 || weekIndex >= _trends.weeks().size())
        return {};
    const RefillWeek w = _trends.weeks()[weekIndex];
    QStringList lines{weekLabel(w.year, w.weekNumber) + QStringLiteral(" · ") +
                      weekDateRange(w.year, w.weekNumber, QLocale())};
    if (_trends.isGap(weekIndex)) {
        lines.append(weekIndex == _trends.weeks().size() - 1 ? tr("Unavailable") : tr("No data"));
        return lines.join(QLatin1Char('\n'));
    }
    const auto* unit = _shownUnit();
    double total = 0.0;
    if (unit) {
        for (const auto& c : unit->categories) {
            const double q = c.weeks[weekIndex].value_or(0.0);
            if (q == 0.0)
                continue;
            total += q;
            const QString name = c.icon.isEmpty() ? c.name : c.icon + QLatin1Char(' ') + c.name;
            lines.append(QStringLiteral("%1: %2 %3").arg(name, figure(q), unit->unit));
        }
    }
    if (lines.size() == 1)
        lines.append(tr("No refills"));
    else
        lines.append(tr("Total: %1 %2").arg(figure(total), unit->unit));
    return lines.join(QLatin1Char('\n'));
}

QString TrendsContentState::machineReadout(int barIndex) const {
    const auto top = _trends.topMachines();
    const int rank = int(top.size()) - 1 - barIndex;
    if (rank < 0 || rank >= top.size())
        return {};
    const auto& m = top[rank];
    QStringList lines{m.typeName.isEmpty() ? m.serial : m.serial + QStringLiteral(" — ") + m.typeName};
    if (!m.clientName.isEmpty())
        lines.append(m.clientName);
    lines.append(tr("%n refill(s)", nullptr, m.refills) + QStringLiteral(" · ") + tr("%n visit(s)", nullptr, m.visits));
    const RefillWeek last = _trends.weeks().value(m.lastWeek);
    lines.append(tr("Last visit: %1").arg(weekLabel(last.year, last.weekNumber)));
    return lines.join(QLatin1Char('\n'));
}

// --- saving --------------------------------------------------------------------------------

QString TrendsContentState::suggestedFileName(int chart, const QString& extension) const {
    static const char* const names[] = {"visits", "quantities", "top-machines", "not-visited"};
    const RefillWeek current = rangeOfWeeks().constLast();
    QString name = QStringLiteral("trends-%1-%2-%3w")
                       .arg(QString::fromLatin1(names[std::clamp(chart, 0, 3)]),
                            weekLabel(current.year, current.weekNumber), QString::number(_rangeWeeks));
    if (chart == int(Chart::quantities) && !_quantityUnit.isEmpty())
        name += QLatin1Char('-') + _quantityUnit;
    if (!_operatorFilter.isEmpty()) {
        for (const auto& op : _trends.operators()) {
            if (op.operatorId == _operatorFilter) {
                name += QLatin1Char('-') + _displayName(op.operatorId, op.operatorName);
                break;
            }
        }
    }
    // Only letters, digits and dashes: names from the server become part of a file name.
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('-');
    return name + QLatin1Char('.') + extension;
}

QString TrendsContentState::exportCsv(int chart, const QString& path) const {
    QList<QStringList> records;
    switch (Chart(chart)) {
    case Chart::visits:
        records = TrendsCsv::visits(_trends);
        break;
    case Chart::quantities:
        records = TrendsCsv::quantities(_trends, _quantityUnit);
        break;
    case Chart::topMachines:
        records = TrendsCsv::topMachines(_trends);
        break;
    case Chart::staleMachines: {
        QList<TrendsAggregation::StaleMachine> rows;
        for (const StaleMachineRow& r : _stale.rows())
            rows.append({r.serial, r.typeName, r.clientName,
                         r.weeks < 0 ? std::nullopt : std::optional<int>(r.weeks)});
        records = TrendsCsv::staleMachines(rows);
        break;
    }
    default:
        return tr("Nothing to save");
    }
    QString error;
    if (!TrendsCsv::write(path, records, &error))
        return tr("Cannot write %1: %2").arg(path, error);
    return {};
}

namespace {

QString localPath(const QUrl& file) {
    return file.isLocalFile() ? file.toLocalFile() : file.toString();
}

} // namespace

bool TrendsContentState::exportCsvTo(int chart, const QUrl& file) const {
    const QString path = localPath(file);
    const QString error = exportCsv(chart, path);
    if (!error.isEmpty()) {
        SnackBar::instance().showError(error);
        return false;
    }
    SnackBar::instance().showSuccess(tr("Exported to %1").arg(QFileInfo(path).fileName()));
    return true;
}

bool TrendsContentState::saveImageTo(const QVariant& grabbed, const QUrl& file) const {
    const QString path = localPath(file);
    const QImage image = grabbed.value<QImage>();
    QSaveFile out(path);
    if (image.isNull() || !out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
        const QString why = image.isNull() ? tr("the chart could not be captured") : out.errorString();
        SnackBar::instance().showError(tr("Cannot write %1: %2").arg(path, why));
        return false;
    }
    SnackBar::instance().showSuccess(tr("Saved to %1").arg(QFileInfo(path).fileName()));
    return true;
}

// --- state ---------------------------------------------------------------------------------

TrendsContentState::Failure TrendsContentState::_failureOf(std::exception_ptr error) {
    Failure f;
    f.text = tournel::errorText(error);
    f.connection = isConnectionError(error);
    f.type = int(ConnectionErrorRule::_detectErrorType(error));
    return f;
}

TrendsContentState::MainArea TrendsContentState::mainArea() const {
    if (!_hasResult)
        return MainArea::loading;
    if (_trends.hasAnyWeek())
        return MainArea::content;
    const QList<RefillWeek> weeks = _trends.weeks();
    for (auto it = weeks.crbegin(); it != weeks.crend(); ++it) {
        auto f = _weekFailures.constFind(*it);
        if (f != _weekFailures.constEnd())
            return f->connection ? MainArea::connectionError : MainArea::error;
    }
    return MainArea::content;
}

QString TrendsContentState::errorText() const {
    // The current week's failure speaks for the others.
    const QList<RefillWeek> weeks = _trends.weeks();
    for (auto it = weeks.crbegin(); it != weeks.crend(); ++it)
        if (auto f = _weekFailures.constFind(*it); f != _weekFailures.constEnd())
            return f->text;
    return {};
}

int TrendsContentState::connectionErrorType() const {
    const QList<RefillWeek> weeks = _trends.weeks();
    for (auto it = weeks.crbegin(); it != weeks.crend(); ++it)
        if (auto f = _weekFailures.constFind(*it); f != _weekFailures.constEnd())
            return f->type;
    return _referencesFailure ? _referencesFailure->type : int(ConnectionErrorType::serverUnavailable);
}

bool TrendsContentState::noticeShown() const {
    if (!_hasResult || !_trends.hasAnyWeek())
        return false;
    if (_referencesFailure)
        return true;
    for (const RefillWeek& w : _trends.weeks())
        if (_weekFailures.contains(w))
            return true;
    return false;
}

bool TrendsContentState::noticeIsConnection() const {
    if (_referencesFailure && _referencesFailure->connection)
        return true;
    for (const RefillWeek& w : _trends.weeks())
        if (auto f = _weekFailures.constFind(w); f != _weekFailures.constEnd() && f->connection)
            return true;
    return false;
}

QString TrendsContentState::noticeTitle() const {
    if (!noticeIsConnection())
        return tr("Error");
    return connectionErrorType() == int(ConnectionErrorType::noNetwork) ? tr("No network connection")
                                                                       : tr("Server unavailable");
}

QString TrendsContentState::noticeText() const {
    if (!noticeShown())
        return {};
    QStringList parts;
    const QList<RefillWeek>& weeks = _trends.weeks();
    int pastMissing = 0;
    std::optional<Failure> other;  // a failure that is not a connection error, shown as it is
    for (qsizetype i = 0; i < weeks.size(); ++i) {
        auto f = _weekFailures.constFind(weeks[i]);
        if (f == _weekFailures.constEnd())
            continue;
        if (i == weeks.size() - 1)
            parts.append(tr("The current week is unavailable."));
        else
            ++pastMissing;
        if (!f->connection && !other)
            other = *f;
    }
    if (pastMissing > 0)
        parts.append(tr("%n past week(s) missing from the local cache could not be loaded.", nullptr, pastMissing));
    if (_referencesFailure) {
        parts.append(tr("Categories, operators and current routes could not be loaded."));
        if (!_referencesFailure->connection && !other)
            other = _referencesFailure;
    }
    if (noticeIsConnection())
        parts.append(tr("The past weeks shown come from the local cache."));
    if (other)
        parts.append(tr("Error: %1").arg(other->text));
    return parts.join(QLatin1Char(' '));
}

void TrendsContentState::_emitMainArea(MainArea before) {
    if (mainArea() != before)
        emit mainAreaChanged();
}

void TrendsContentState::_setLoading(bool on) {
    if (_loading == on)
        return;
    const MainArea before = mainArea();
    _loading = on;
    emit loadingChanged();
    _emitMainArea(before);
}

void TrendsContentState::_setSyncing(bool on, const QString& failure) {
    if (_syncing == on && (on || _syncMessage == failure))
        return;
    _syncing = on;
    if (!on)
        _syncMessage = failure;
    emit syncingChanged();
}

} // namespace tournel
