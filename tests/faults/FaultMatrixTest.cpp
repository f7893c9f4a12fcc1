// The fault matrix: every panel that loads data, driven through its state class against the
// in-process stand-in's fault switches. Loads meet a server that is down, a 500 with a JSON
// error, malformed JSON and a very late answer that arrives after the panel was closed; saves
// and the planning writes meet a connection dropped in the middle of the answer. In every case
// the panel must keep working, show a clear error and keep everything typed.
//
// Each panel has a small adapter (how to start its load, what its error view shows, how to
// fill its form and save); each fault kind has one table of cases.

#include "DevServerFixture.h"

#include "AttributionScreenContentState.h"
#include "BinContentState.h"
#include "CategoriesContentState.h"
#include "ClientFormContentState.h"
#include "ClientsListContentState.h"
#include "HomeDashboardContentState.h"
#include "ItemsContentState.h"
#include "MachineFormContentState.h"
#include "MachineTypesContentState.h"
#include "MachinesListContentState.h"
#include "RefillsHistoryContentState.h"
#include "RoutePlanningController.h"
#include "VanStockDialogState.h"
#include "VanStockScreenContentState.h"
#include "VisitDefinitionsContentState.h"
#include "ZonesContentState.h"
#include "feedback/SnackBar.h"
#include "storage/RefillsDatabase.h"

#include <QTcpServer>

#include <functional>
#include <memory>
#include <vector>

using namespace tournel;
using namespace tournel::test;

namespace {

const QString kServerUnavailable = QStringLiteral("The server is temporarily unavailable. Please try again.");

/// What a panel shows after a failed load.
struct Shown {
    bool failed = false;
    bool connectionView = false;  ///< the connection-error view rather than the panel's own
    QString text;                 ///< the failure's text in the panel's own error view
};

/// What a panel needs besides its ApiService.
struct Env {
    ApiService* api = nullptr;
    QString cacheFile;  ///< the refills cache
};

// --- loads ---------------------------------------------------------------------------------

class LoadAdapter {
public:
    virtual ~LoadAdapter() = default;
    /// What must be loaded before the panel's own load (the planning week of the van stock).
    virtual QCoro::Task<> prepare() { co_return; }
    /// The panel's own load, as its view starts it.
    virtual QCoro::Task<> load() = 0;
    virtual Shown shown() = 0;
    /// The panel shows the connection-error view for a transport failure (the others show
    /// their own error text, which then names the failure).
    virtual bool hasConnectionView() const { return true; }
};

Shown fromFailure(const FailureInfo& f) { return {f.failed, f.failed && f.isConnectionError, f.text}; }
Shown fromText(const QString& text) { return {!text.isEmpty(), false, text}; }

/// A panel whose state has `setApiService`, a load task and a `failure`.
template <class State, auto Load>
class FailureInfoPanel : public LoadAdapter {
public:
    explicit FailureInfoPanel(const Env& env) { state.setApiService(env.api); }
    QCoro::Task<> load() override { return (state.*Load)(); }
    Shown shown() override { return fromFailure(state.failure()); }
    State state;
};

class MachineFormLoad : public LoadAdapter {
public:
    explicit MachineFormLoad(const Env& env) {
        state.setApiService(env.api);
        state.setMachine(QVariant());
    }
    QCoro::Task<> load() override { return state._loadData(); }
    Shown shown() override { return fromText(state.loadError()); }
    bool hasConnectionView() const override { return false; }
    MachineFormContentState state;
};

/// The planning dashboard reads the controller: its error view, or the connection-error view
/// when the last load failed for want of a connection.
class PlanningDashboardLoad : public LoadAdapter {
public:
    explicit PlanningDashboardLoad(const Env& env) : controller(env.api) {}
    QCoro::Task<> load() override { return controller.loadWeekData(); }
    Shown shown() override {
        return {!controller.errorMessage().isEmpty(), controller.lastErrorIsConnectionError(),
                controller.errorMessage()};
    }
    RoutePlanningController controller;
};

class VanStockScreenLoad : public LoadAdapter {
public:
    explicit VanStockScreenLoad(const Env& env) : controller(env.api) { screen.setController(&controller); }
    QCoro::Task<> prepare() override { return controller.loadWeekData(); }
    QCoro::Task<> load() override { return screen._loadItems(); }
    Shown shown() override { return fromText(screen.itemsError()); }
    bool hasConnectionView() const override { return false; }
    RoutePlanningController controller;  // declared first: the screen goes first
    VanStockScreenContentState screen;
};

class VanStockDialogLoad : public LoadAdapter {
public:
    explicit VanStockDialogLoad(const Env& env) : controller(env.api) { dialog.setController(&controller); }
    QCoro::Task<> prepare() override { return controller.loadWeekData(); }
    QCoro::Task<> load() override { return dialog._loadData(); }
    Shown shown() override { return fromText(dialog.loadError()); }
    bool hasConnectionView() const override { return false; }
    RoutePlanningController controller;
    VanStockDialogState dialog;
};

class RefillsHistoryLoad : public LoadAdapter {
public:
    explicit RefillsHistoryLoad(const Env& env) : db(env.cacheFile) { state.useServices(env.api, &db); }
    QCoro::Task<> load() override { return state.loadInitial(); }
    Shown shown() override { return {!state.errorText().isEmpty(), state.connectionError(), state.errorText()}; }
    RefillsDatabase db;  // declared first: the panel goes first
    RefillsHistoryContentState state;
};

struct LoadCase {
    const char* panel;
    const char* path;  ///< a request of the panel's load, for the switches
    std::function<std::unique_ptr<LoadAdapter>(const Env&)> make;
};

template <class A>
std::function<std::unique_ptr<LoadAdapter>(const Env&)> adapter() {
    return [](const Env& env) { return std::make_unique<A>(env); };
}

std::vector<LoadCase> loadCases() {
    using Home = FailureInfoPanel<HomeDashboardContentState, &HomeDashboardContentState::loadData>;
    using Clients = FailureInfoPanel<ClientsListContentState, &ClientsListContentState::_loadData>;
    using Machines = FailureInfoPanel<MachinesListContentState, &MachinesListContentState::_loadData>;
    using Categories = FailureInfoPanel<CategoriesContentState, &MasterDetailState::loadData>;
    using Items = FailureInfoPanel<ItemsContentState, &MasterDetailState::loadData>;
    using MachineTypes = FailureInfoPanel<MachineTypesContentState, &MasterDetailState::loadData>;
    using Visits = FailureInfoPanel<VisitDefinitionsContentState, &MasterDetailState::loadData>;
    using Zones = FailureInfoPanel<ZonesContentState, &MasterDetailState::loadData>;
    using Bin = FailureInfoPanel<BinContentState, &BinContentState::loadData>;
    return {
        {"home", "/api/admin/machines", adapter<Home>()},
        {"clients", "/api/admin/clients", adapter<Clients>()},
        {"machines", "/api/admin/machines", adapter<Machines>()},
        {"machineForm", "/api/admin/machine-types", adapter<MachineFormLoad>()},
        {"categories", "/api/admin/categories", adapter<Categories>()},
        {"items", "/api/admin/items", adapter<Items>()},
        {"machineTypes", "/api/admin/machine-types", adapter<MachineTypes>()},
        {"visitDefinitions", "/api/admin/visits", adapter<Visits>()},
        {"zones", "/api/admin/zones", adapter<Zones>()},
        {"planningDashboard", "/api/admin/routes/by-week/*", adapter<PlanningDashboardLoad>()},
        {"vanStockScreen", "/api/admin/items", adapter<VanStockScreenLoad>()},
        {"vanStockDialog", "/api/admin/items", adapter<VanStockDialogLoad>()},
        {"refillsHistory", "/api/admin/refills/daily-summary", adapter<RefillsHistoryLoad>()},
        {"bin", "/api/admin/bin", adapter<Bin>()},
    };
}

// --- forms ---------------------------------------------------------------------------------

class FormAdapter {
public:
    virtual ~FormAdapter() = default;
    /// Loads the panel and opens the empty form of a new record.
    virtual QCoro::Task<> open() = 0;
    /// Types a value in every field.
    virtual void type() = 0;
    /// What the form holds now, field by field.
    virtual QStringList typed() = 0;
    virtual QCoro::Task<bool> save() = 0;
    /// A write runs (the save button is disabled).
    virtual bool writing() = 0;
};

template <class State>
class MasterDetailForm : public FormAdapter {
public:
    explicit MasterDetailForm(const Env& env) { state.setApiService(env.api); }
    QCoro::Task<> open() override {
        auto task = state.loadData();
        co_await task;
        state.enterAddMode();
    }
    QCoro::Task<bool> save() override { return state.save(); }
    bool writing() override { return state.busy(); }
    State state;
};

class CategoriesForm : public MasterDetailForm<CategoriesContentState> {
public:
    using MasterDetailForm::MasterDetailForm;
    void type() override {
        state.form()->setName(QStringLiteral("Pannes"));
        state.form()->setIcon(QStringLiteral("⚡"));
    }
    QStringList typed() override { return {state.form()->name(), state.form()->icon()}; }
};

class ItemsForm : public MasterDetailForm<ItemsContentState> {
public:
    using MasterDetailForm::MasterDetailForm;
    void type() override {
        state.form()->setName(QStringLiteral("Sucre roux"));
        state.form()->setUnit(QStringLiteral("g"));
        state.form()->setFactorText(QStringLiteral("2.5"));
        state.form()->setCategoryId(QStringLiteral("cat-cafe"));
    }
    QStringList typed() override {
        return {state.form()->name(), state.form()->unit(), state.form()->factorText(), state.form()->categoryId()};
    }
};

class MachineTypesForm : public MasterDetailForm<MachineTypesContentState> {
public:
    using MasterDetailForm::MasterDetailForm;
    void type() override { state.form()->setName(QStringLiteral("Percolateur")); }
    QStringList typed() override { return {state.form()->name()}; }
};

class VisitDefinitionsForm : public MasterDetailForm<VisitDefinitionsContentState> {
public:
    using MasterDetailForm::MasterDetailForm;
    void type() override {
        state.form()->setFrequencyType(VisitDefinitionForm::timesPerWeekType);
        state.form()->setTimesPerWeek(2);
        state.form()->setDayTicked(6, true);
        state.form()->setDayTicked(1, true);
    }
    QStringList typed() override {
        QStringList days;
        for (int d : state.form()->selectedDays())
            days << QString::number(d);
        return {state.form()->frequencyType(), QString::number(state.form()->timesPerWeek()), days.join(u',')};
    }
};

class ZonesForm : public MasterDetailForm<ZonesContentState> {
public:
    using MasterDetailForm::MasterDetailForm;
    void type() override { state.form()->setName(QStringLiteral("Zone des Hauts")); }
    QStringList typed() override { return {state.form()->name()}; }
};

class ClientFormAdapter : public FormAdapter {
public:
    explicit ClientFormAdapter(const Env& env) { state.setApiService(env.api); }
    QCoro::Task<> open() override { return state.open(); }
    void type() override {
        ClientForm& f = *state.form();
        f.setName(QStringLiteral("Boulangerie du Port"));
        f.setAddress(QStringLiteral("3 quai Ouest"));
        f.setPhone(QStringLiteral("0262 11 22 33"));
        f.setEmail(QStringLiteral("port@example.com"));
        f.setLatitude(QStringLiteral("-20.93"));
        f.setLongitude(QStringLiteral("55.29"));
        state.setZoneIndex(1);
        state.setVisitIndex(1);
    }
    QStringList typed() override {
        const ClientForm& f = *state.form();
        return {f.name(), f.address(), f.phone(), f.email(), f.latitude(), f.longitude(),
                QString::number(state.zoneIndex()), QString::number(state.visitIndex())};
    }
    QCoro::Task<bool> save() override { return state._save(); }
    bool writing() override { return state.saving(); }
    ClientFormContentState state;
};

class MachineFormAdapter : public FormAdapter {
public:
    explicit MachineFormAdapter(const Env& env) {
        state.setApiService(env.api);
        state.setMachine(QVariant());
    }
    QCoro::Task<> open() override { return state._loadData(); }
    void type() override {
        state.setKnowsSerial(true);
        state.setSerialText(QStringLiteral("KT-FAULT-1"));
        state.chooseType(1);
        state.chooseClient(1);
    }
    QStringList typed() override {
        return {QString::number(state.knowsSerial()), state.serialText(), QString::number(state.typeIndex()),
                QString::number(state.clientIndex())};
    }
    QCoro::Task<bool> save() override { return state._save(); }
    bool writing() override { return state.saving(); }
    MachineFormContentState state;
};

/// The first operator of the displayed week with a route, and the first live item of a category.
QString operatorWithRoute(const RoutePlanningController& c) {
    for (const RouteModel& r : c.state()->routes())
        if (r.employeeId && !r.employeeId->isEmpty())
            return *r.employeeId;
    return {};
}

QString liveItem(const QList<Item>& items) {
    for (const Item& i : items)
        if (!i.deletedAt && i.categoryId)
            return i.itemId;
    return {};
}

class VanStockScreenForm : public FormAdapter {
public:
    explicit VanStockScreenForm(const Env& env) : controller(env.api) { screen.setController(&controller); }
    QCoro::Task<> open() override {
        auto week = controller.loadWeekData();
        co_await week;
        auto items = screen._loadItems();
        co_await items;
        op = operatorWithRoute(controller);
        item = liveItem(screen.items());
    }
    void type() override { screen.setQuantityText(op, item, QStringLiteral("7.5")); }
    QStringList typed() override {
        const OperatorStock* stock = screen.localStock(op);
        return {op, item, stock ? stock->text(item) : QStringLiteral("<no form>"),
                QString::number(screen.hasUnsavedChanges())};
    }
    QCoro::Task<bool> save() override { return screen._saveStock(op); }
    bool writing() override { return screen.isWriting() || controller.isWriting(); }
    RoutePlanningController controller;
    VanStockScreenContentState screen;
    QString op, item;
};

class VanStockDialogForm : public FormAdapter {
public:
    explicit VanStockDialogForm(const Env& env) : api(env.api), controller(env.api) {
        dialog.setController(&controller);
    }
    QCoro::Task<> open() override {
        auto week = controller.loadWeekData();
        co_await week;
        dialog.open();
        auto data = dialog._loadData();
        co_await data;
        op = operatorWithRoute(controller);
        auto items = api->getItems();
        item = liveItem(co_await items);
        if (!dialog.isTicked(op)) {
            auto tick = dialog._onOperatorChecked(op, true);
            co_await tick;
        }
    }
    void type() override { dialog.setQuantityText(op, item, QStringLiteral("4.25")); }
    QStringList typed() override {
        const OperatorStock* stock = dialog.stockOf(op);
        return {op, QString::number(dialog.isTicked(op)), item,
                stock ? stock->text(item) : QStringLiteral("<no form>")};
    }
    QCoro::Task<bool> save() override { return dialog._onConfirm(); }
    bool writing() override { return dialog.isConfirming() || controller.isWriting(); }
    ApiService* api;
    RoutePlanningController controller;
    VanStockDialogState dialog;
    QString op, item;
};

// --- the attribution screen -----------------------------------------------------------------

/// The attribution screen loads its week through the controller, and its view shows the
/// controller's error (the connection-error view for a transport failure).
class AttributionScreenLoad : public LoadAdapter {
public:
    explicit AttributionScreenLoad(const Env& env) : controller(env.api) { screen.setController(&controller); }
    QCoro::Task<> load() override { return controller.loadWeekData(); }
    Shown shown() override {
        return {!controller.errorMessage().isEmpty(), controller.lastErrorIsConnectionError(),
                controller.errorMessage()};
    }
    RoutePlanningController controller;
    AttributionScreenContentState screen;
};

/// The assignment dialog detaches a machine from its route; the screen saves the pending
/// change (its first write takes the machine off the route).
class AttributionScreenForm : public FormAdapter {
public:
    explicit AttributionScreenForm(const Env& env) : controller(env.api) { screen.setController(&controller); }
    QCoro::Task<> open() override {
        auto week = controller.loadWeekData();
        co_await week;
        for (const RouteModel& r : controller.state()->routes())
            if (serial.isEmpty() && !r.machineIds.isEmpty())
                serial = r.machineIds.first();
    }
    void type() override { screen.assign({serial}, QString()); }
    QStringList typed() override {
        QStringList out{serial};
        for (const auto& [machine, operatorId] : screen.pendingChanges().entries())
            out << machine + QLatin1Char('=') + operatorId;
        return out;
    }
    QCoro::Task<bool> save() override { return screen._saveChanges(); }
    bool writing() override { return screen.isSaving() || controller.isWriting(); }
    RoutePlanningController controller;
    AttributionScreenContentState screen;
    QString serial;
};

std::vector<LoadCase> attributionLoadCase() {
    return {{"attribution", "/api/admin/routes/by-week/*", adapter<AttributionScreenLoad>()}};
}

struct FormCase {
    const char* panel;
    const char* method;
    const char* path;  ///< the save's first write, for the switches
    std::function<std::unique_ptr<FormAdapter>(const Env&)> make;
};

template <class A>
std::function<std::unique_ptr<FormAdapter>(const Env&)> form() {
    return [](const Env& env) { return std::make_unique<A>(env); };
}

std::vector<FormCase> formCases() {
    return {
        {"clientForm", "POST", "/api/admin/clients", form<ClientFormAdapter>()},
        {"machineForm", "POST", "/api/admin/machines", form<MachineFormAdapter>()},
        {"categories", "POST", "/api/admin/categories", form<CategoriesForm>()},
        {"items", "POST", "/api/admin/items", form<ItemsForm>()},
        {"machineTypes", "POST", "/api/admin/machine-types", form<MachineTypesForm>()},
        {"visitDefinitions", "POST", "/api/admin/visits", form<VisitDefinitionsForm>()},
        {"zones", "POST", "/api/admin/zones", form<ZonesForm>()},
        {"vanStockScreen", "PUT", "/api/admin/routes/*", form<VanStockScreenForm>()},
        {"vanStockDialog", "PUT", "/api/admin/routes/*", form<VanStockDialogForm>()},
        {"attribution", "DELETE", "/api/admin/routes/*", form<AttributionScreenForm>()},
    };
}

// --- planning writes -----------------------------------------------------------------------

struct PlanningWriteCase {
    const char* write;
    const char* method;
    const char* path;
    int after;  ///< matching requests let through before the connection drops
    /// Starts the write on the loaded current week.
    std::function<QCoro::Task<>(RoutePlanningController&)> start;
    bool passesOn;  ///< the failure reaches the caller besides `errorMessage`
};

/// A machine of some route of the displayed week, and an operator of another route.
PendingChanges moveOneMachine(const RoutePlanningController& c) {
    const RouteModel* from = nullptr;
    QString to;
    for (const RouteModel& r : c.state()->routes()) {
        if (!r.employeeId || r.employeeId->isEmpty())
            continue;
        if (!from && !r.machineIds.isEmpty())
            from = &r;
        else if (to.isEmpty())
            to = *r.employeeId;
    }
    if (!from || to.isEmpty())
        return {};
    return {{from->machineIds.front(), to}};
}

std::vector<PlanningWriteCase> planningWriteCases() {
    return {
        {"saveAttributions", "DELETE", "/api/admin/routes/*", 0,
         [](RoutePlanningController& c) { return c.saveAttributions(moveOneMachine(c)); }, true},
        {"resetWeek", "DELETE", "/api/admin/routes/*", 1, [](RoutePlanningController& c) { return c.resetWeek(); },
         false},
        {"copyFromPreviousWeek", "POST", "/api/admin/routes*", 2,
         [](RoutePlanningController& c) { return c.copyFromPreviousWeek(); }, false},
        {"saveVanStock", "PUT", "/api/admin/routes/*", 0,
         [](RoutePlanningController& c) {
             const RouteModel* r = c.state()->getRouteForOperator(operatorWithRoute(c));
             return c.saveVanStock(r->routeId, {{QStringLiteral("item-fault"), 3}});
         },
         true},
    };
}

// --- the fixture ---------------------------------------------------------------------------

class FaultMatrix : public DevServerTest {
protected:
    QTemporaryDir cache;
    QStringList notices;
    QObject noticeContext;

    void SetUp() override {
        DevServerTest::SetUp();
        SnackBar::instance().clear();
        QObject::connect(&SnackBar::instance(), &SnackBar::shown, &noticeContext,
                         [this](const QString& text, int, int) { notices << text; });
    }
    void TearDown() override {
        QObject::disconnect(&SnackBar::instance(), nullptr, &noticeContext, nullptr);
        SnackBar::instance().clear();
    }
    Env env(ApiService* through = nullptr) {
        return {through ? through : api.get(), cache.filePath(QStringLiteral("tournel_refills.db"))};
    }
    /// An ApiService pointed at a loopback port where nothing listens.
    std::unique_ptr<ApiService> deadApi() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        auto dead = std::make_unique<ApiService>(secrets);
        run(dead->init(QStringLiteral("http://127.0.0.1:%1/api").arg(port)));
        run(dead->setApiKey(QString::fromUtf8(kTestKey)));
        return dead;
    }
    bool faultsUsedUp() { return server->faults().list().empty(); }
};

std::string caseName(const char* name) { return name; }

// Rows print as their panel or write, not as bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.panel; }
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.panel; }
void PrintTo(const PlanningWriteCase& c, std::ostream* os) { *os << c.write; }

// (a) Nothing listens: the connection-error view (or, where the panel has none, its error view
// naming the refused connection).
// (b) A 500 with a JSON error: the panel's error view with the server's text.
// (c) Malformed JSON: the panel's error view with a format error.
// A hostile server:
// (f) an answer that never ends (a JSON array that never closes): cut off at the size limit,
// the panel's error view naming the request;
// (g) an answer nested a million arrays deep: refused by the reader, the panel's error view;
// (h) a server that accepts the request and never answers, and (i) one that sends its answer
// one byte a second: the time-out ends the load as a transport failure, so the
// connection-error view shows (or, where the panel has none, its error view names the time-out).
// In every case the retry loads.

enum class LoadFault { serverDown, error500, malformed, endless, deepNesting, hang, trickle };
const char* const kLoadFaultNames[] = {"serverDown", "error500", "malformed", "endless",
                                       "deepNesting", "hang", "trickle"};

/// Time-outs short enough for a test; the loads of the stand-in's demo data take far less.
RequestLimits shortLimits() {
    RequestLimits limits;
    limits.connect = std::chrono::milliseconds(1000);
    limits.total = std::chrono::milliseconds(1000);
    return limits;
}

struct LoadRow {
    LoadCase panel;
    LoadFault fault;
};
void PrintTo(const LoadRow& r, std::ostream* os) { *os << r.panel.panel << " / fault " << int(r.fault); }

class LoadFaults : public FaultMatrix, public ::testing::WithParamInterface<LoadRow> {};

TEST_P(LoadFaults, ShowsTheErrorAndRetryWorks) {
    const LoadRow& row = GetParam();
    std::unique_ptr<ApiService> dead;
    if (row.fault == LoadFault::serverDown)
        dead = deadApi();
    else if (row.fault == LoadFault::error500)
        addFault({{"path", row.panel.path}, {"method", "GET"}, {"status", 500},
                  {"body", R"({"error": "Base de données en panne"})"}, {"times", 1}});
    else if (row.fault == LoadFault::malformed)
        addFault({{"path", row.panel.path}, {"method", "GET"}, {"malformed", true}, {"times", 1}});

    auto panel = row.panel.make(env(dead.get()));
    run(panel->prepare());
    // The hostile answers come once the panel's preparation is done (the van stock panels
    // read the week first).
    const bool timesOut = row.fault == LoadFault::hang || row.fault == LoadFault::trickle;
    if (timesOut)
        api->setLimits(shortLimits());
    const devserver::Json once = {{"path", row.panel.path}, {"method", "GET"}, {"times", 1}};
    auto with = [&](const char* key, devserver::Json value) {
        devserver::Json rule = once;
        rule[key] = std::move(value);
        addFault(rule);
    };
    if (row.fault == LoadFault::endless)
        with("endless", true);
    else if (row.fault == LoadFault::deepNesting)
        with("deep_nesting", 1'000'000);
    else if (row.fault == LoadFault::hang)
        with("hang", true);
    else if (row.fault == LoadFault::trickle)
        with("trickle_ms", 1000);
    ASSERT_NO_THROW(run(panel->load()));
    api->setLimits(RequestLimits::standard());
    const Shown shown = panel->shown();
    ASSERT_TRUE(shown.failed) << "the failure was not shown";
    switch (row.fault) {
    case LoadFault::serverDown:
        if (panel->hasConnectionView())
            EXPECT_TRUE(shown.connectionView) << shown.text.toStdString();
        else
            EXPECT_TRUE(shown.text.contains(QLatin1String("Connection refused"))) << shown.text.toStdString();
        break;
    case LoadFault::error500:
        EXPECT_FALSE(shown.connectionView);
        EXPECT_TRUE(shown.text.contains(QStringLiteral("ApiException: 500 - Base de données en panne")))
            << shown.text.toStdString();
        break;
    case LoadFault::malformed:
        EXPECT_FALSE(shown.connectionView);
        EXPECT_TRUE(shown.text.contains(QLatin1String("FormatError"))) << shown.text.toStdString();
        break;
    case LoadFault::endless:
        EXPECT_FALSE(shown.connectionView);
        EXPECT_TRUE(shown.text.contains(QLatin1String("AnswerTooLarge: the answer to GET /admin/")))
            << shown.text.toStdString();
        break;
    case LoadFault::deepNesting:
        EXPECT_FALSE(shown.connectionView);
        EXPECT_TRUE(shown.text.contains(QLatin1String("FormatError"))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QLatin1String("deep"))) << shown.text.toStdString();
        break;
    case LoadFault::hang:
    case LoadFault::trickle:
        if (panel->hasConnectionView())
            EXPECT_TRUE(shown.connectionView) << shown.text.toStdString();
        else
            EXPECT_TRUE(shown.text.contains(QLatin1String("Connection timed out"))) << shown.text.toStdString();
        break;
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();  // a load shows no notice

    // The panel keeps working: its retry loads (against the live server for the down case).
    if (row.fault != LoadFault::serverDown) {
        run(panel->load());
        EXPECT_FALSE(panel->shown().failed) << panel->shown().text.toStdString();
    }
}

std::vector<LoadRow> loadRows() {
    std::vector<LoadRow> rows;
    std::vector<LoadCase> cases = loadCases();
    for (LoadCase& c : attributionLoadCase())
        cases.push_back(c);
    for (LoadFault f : {LoadFault::serverDown, LoadFault::error500, LoadFault::malformed, LoadFault::endless,
                        LoadFault::deepNesting, LoadFault::hang, LoadFault::trickle})
        for (const LoadCase& c : cases)
            rows.push_back({c, f});
    return rows;
}

std::string loadRowName(const ::testing::TestParamInfo<LoadRow>& info) {
    return std::string(kLoadFaultNames[int(info.param.fault)]) + "_" + info.param.panel.panel;
}

INSTANTIATE_TEST_SUITE_P(Panels, LoadFaults, ::testing::ValuesIn(loadRows()), loadRowName);

// (d) An answer 30 s late: the panel is closed meanwhile; when the answer finally comes,
// nothing is shown, nothing changes and nothing crashes.
class LateAnswers : public FaultMatrix, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LateAnswers, ClosedPanelIgnoresTheAnswer) {
    const LoadCase& c = GetParam();
    auto panel = c.make(env());
    run(panel->prepare());
    addFault({{"path", c.path}, {"method", "GET"}, {"delay_ms", 30000}, {"times", 1}});
    auto load = panel->load();
    // The request waits on the server (the refills panel first stores the archive's weeks,
    // which under the sanitizers takes several seconds).
    ASSERT_TRUE(spinUntil([&] { return faultsUsedUp(); }, 20000));
    EXPECT_FALSE(load.isReady());
    panel.reset();
    server->faults().clear();  // the server answers now
    // Well under the 30 s the answer would otherwise wait, with room for a sanitizer build.
    ASSERT_TRUE(spinUntil([&] { return load.isReady(); }, 20000));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    server->requests().clear();
    spinUntil([] { return false; }, 100);  // whatever the late answer would set off
    EXPECT_TRUE(server->requests().entries().empty());  // it started no other request
}

std::vector<LoadCase> lateCases() {
    std::vector<LoadCase> cases = loadCases();
    for (LoadCase& c : attributionLoadCase())
        cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Panels, LateAnswers, ::testing::ValuesIn(lateCases()),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return caseName(info.param.panel); });

// (e) The connection drops in the middle of a save's answer: the error is shown, nothing
// claims success, and everything typed is still in the form, ready to be saved again.
class DroppedSaves : public FaultMatrix, public ::testing::WithParamInterface<FormCase> {};

TEST_P(DroppedSaves, ShowTheErrorAndKeepWhatWasTyped) {
    const FormCase& c = GetParam();
    auto panel = c.make(env());
    run(panel->open());
    panel->type();
    const QStringList typed = panel->typed();
    notices.clear();
    addFault({{"path", c.path}, {"method", c.method}, {"drop", true}, {"times", 1}});

    EXPECT_FALSE(run(panel->save())) << "a dropped save passed for a success";
    ASSERT_TRUE(faultsUsedUp()) << "the save never reached the server";
    ASSERT_FALSE(notices.isEmpty()) << "no message";
    const QString notice = notices.last();
    EXPECT_TRUE(notice == kServerUnavailable || notice.startsWith(QLatin1String("Error"))) << notice.toStdString();
    EXPECT_EQ(panel->typed(), typed);
    EXPECT_FALSE(panel->writing());

    // Saving again, with the connection back, writes what was typed.
    notices.clear();
    EXPECT_TRUE(run(panel->save())) << notices.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, DroppedSaves, ::testing::ValuesIn(formCases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return caseName(info.param.panel); });

// The planning writes with the connection dropped in the middle: the controller shows the
// error, keeps the last snapshot, is ready for the next write, and the next load clears it.
class DroppedPlanningWrites : public FaultMatrix, public ::testing::WithParamInterface<PlanningWriteCase> {};

TEST_P(DroppedPlanningWrites, ShowTheErrorAndKeepWorking) {
    const PlanningWriteCase& c = GetParam();
    RoutePlanningController controller(api.get());
    run(controller.loadWeekData());
    ASSERT_TRUE(controller.hasState());
    ASSERT_TRUE(controller.canWrite()) << controller.writeRefusal().toStdString();
    addFault({{"path", c.path}, {"method", c.method}, {"drop", true}, {"after", c.after}, {"times", 1}});

    bool passedOn = false;
    try {
        run(c.start(controller));
    } catch (const std::exception&) {
        passedOn = true;
    }
    ASSERT_TRUE(faultsUsedUp()) << "the write never reached the dropped request";
    EXPECT_EQ(passedOn, c.passesOn);
    EXPECT_TRUE(controller.errorMessage().contains(QLatin1String("NetworkError")))
        << controller.errorMessage().toStdString();
    EXPECT_TRUE(controller.hasState());
    EXPECT_FALSE(controller.isWriting());
    EXPECT_FALSE(controller.isLoading());

    run(controller.loadWeekData());
    EXPECT_TRUE(controller.errorMessage().isEmpty()) << controller.errorMessage().toStdString();
    EXPECT_TRUE(controller.canWrite());
}

INSTANTIATE_TEST_SUITE_P(Controller, DroppedPlanningWrites, ::testing::ValuesIn(planningWriteCases()),
                         [](const ::testing::TestParamInfo<PlanningWriteCase>& info) {
                             return caseName(info.param.write);
                         });

} // namespace
