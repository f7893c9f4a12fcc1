#include "RouteTable.h"

#include "PanelHooks.h"
#include "l10n/AppSharedLocalizations.h"
#include "Routes.h"

#include <QFile>

namespace tournel::app {

namespace {

const QString kQmlRoot = QStringLiteral(":/qt/qml/");

QUrl shellUrl(const QString& file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Tournel/App/") + file);
}

// The feature's file when it is packaged, otherwise an empty URL.
QUrl featureUrl(const char* modulePath, const char* file) {
    const QString relative = QStringLiteral("Tournel/%1/%2").arg(QLatin1String(modulePath), QLatin1String(file));
    if (QFile::exists(kQmlRoot + relative))
        return QUrl(QStringLiteral("qrc:/qt/qml/") + relative);
    return {};
}

struct Panel {
    const char* module;
    const char* content;  // the content panel
    const char* screen;   // its own stand-alone page, when the feature has one
};

Panel panelOf(int index) {
    switch (index) {
    case 0: return {"Home", "HomeDashboardContent.qml", nullptr};
    case 1: return {"Clients", "ClientsListContent.qml", "ClientsListScreen.qml"};
    case 2: return {"Machines", "MachinesListContent.qml", "MachinesListScreen.qml"};
    case 3: return {"Refills", "RefillsHistoryContent.qml", "RefillsHistoryScreen.qml"};
    case 5: return {"Configuration", "CategoriesContent.qml", "CategoriesScreen.qml"};
    case 6: return {"Configuration", "ItemsContent.qml", "ItemsScreen.qml"};
    case 7: return {"Configuration", "MachineTypesContent.qml", "MachineTypesScreen.qml"};
    case 8: return {"Configuration", "VisitDefinitionsContent.qml", "VisitDefinitionsScreen.qml"};
    case 9: return {"Configuration", "ZonesContent.qml", "ZonesScreen.qml"};
    case 10: return {"About", "AboutContent.qml", "AboutScreen.qml"};
    case 11: return {"Planning", "PlanningDashboardContent.qml", "PlanningDashboardScreen.qml"};
    case 12: return {"Planning", "AttributionScreenContent.qml", "AttributionScreen.qml"};
    case 13: return {"Planning", "VanStockScreenContent.qml", "VanStockScreen.qml"};
    case 14: return {"Clients", "ClientFormContent.qml", "ClientFormScreen.qml"};
    case 15: return {"Machines", "MachineFormContent.qml", "MachineFormScreen.qml"};
    case 16: return {"Bin", "BinContent.qml", "BinScreen.qml"};
    default: return {"Home", "HomeDashboardContent.qml", nullptr};
    }
}

QString titleOf(int index) {
    switch (index) {
    case 1: return QCoreApplication::translate("RouteTable", "Clients");
    case 2: return QCoreApplication::translate("RouteTable", "Machines");
    case 3: return QCoreApplication::translate("RouteTable", "Refills History");
    case 5: return QCoreApplication::translate("RouteTable", "Categories");
    case 6: return QCoreApplication::translate("RouteTable", "Ingredients");
    case 7: return QCoreApplication::translate("RouteTable", "Machine Types");
    case 8: return QCoreApplication::translate("RouteTable", "Visit Frequencies");
    case 9: return QCoreApplication::translate("RouteTable", "Zones");
    case 10: return AppSharedLocalizations::aboutTitle();
    case 11: return QStringLiteral("Routes");
    case 12: return QStringLiteral("Attribution");
    case 13: return QCoreApplication::translate("RouteTable", "Van Stock");
    case 14: return QCoreApplication::translate("RouteTable", "New client");
    case 15: return QCoreApplication::translate("RouteTable", "New machine");
    case 16: return QCoreApplication::translate("RouteTable", "Bin");
    default: return QCoreApplication::translate("RouteTable", "Dashboard");
    }
}

int indexOfRoute(const QString& name) {
    using namespace tournel::routes;
    if (name == clients) return 1;
    if (name == clientsNew || name == clientsEdit) return 14;
    if (name == machines) return 2;
    if (name == machinesNew || name == machinesEdit) return 15;
    if (name == planning) return 11;
    if (name == planningAttribution) return 12;
    if (name == planningVanStock) return 13;
    if (name == refills) return 3;
    if (name == categories) return 5;
    if (name == items) return 6;
    if (name == machineTypes) return 7;
    if (name == visitDefinitions) return 8;
    if (name == zones) return 9;
    if (name == bin) return 16;
    if (name == about) return 10;
    return -1;
}

} // namespace

ScreenEntry RouteTable::screen(int index) {
    ScreenEntry entry;
    entry.index = index;
    entry.title = titleOf(index);
    entry.homeActions = index == 0;
    entry.planning = index >= 11 && index <= 13;
    const Panel panel = panelOf(index);
    entry.contentUrl = featureUrl(panel.module, panel.content);
    entry.isPlaceholder = entry.contentUrl.isEmpty();
    if (entry.isPlaceholder)
        entry.contentUrl = shellUrl(QStringLiteral("PlaceholderPanel.qml"));
    return entry;
}

RouteEntry RouteTable::route(const QString& name) {
    RouteEntry entry;
    entry.name = name;
    if (name == routes::splash) {
        entry.title = QStringLiteral("Tournel");
        entry.pageUrl = featureUrl("Auth", "SplashScreen.qml");
        if (entry.pageUrl.isEmpty())
            entry.pageUrl = shellUrl(QStringLiteral("SplashScreen.qml"));
        return entry;
    }
    if (name == routes::pairing) {
        entry.title = QStringLiteral("Tournel");
        entry.pageUrl = featureUrl("Auth", "PairingScreen.qml");
        if (entry.pageUrl.isEmpty())
            entry.pageUrl = shellUrl(QStringLiteral("PlaceholderPage.qml"));
        return entry;
    }
    if (name == routes::dashboard) {
        entry.title = QStringLiteral("Tournel");
        entry.pageUrl = shellUrl(QStringLiteral("DashboardScreen.qml"));
        return entry;
    }
    const int index = indexOfRoute(name);
    if (index < 0)
        return entry;
    const ScreenEntry screenEntry = screen(index);
    entry.title = screenEntry.title;
    entry.planning = screenEntry.planning;
    const Panel panel = panelOf(index);
    // A feature's own page wins; otherwise its panel alone on a plain page.
    entry.pageUrl = panel.screen ? featureUrl(panel.module, panel.screen) : QUrl();
    if (entry.pageUrl.isEmpty()) {
        entry.pageUrl = shellUrl(QStringLiteral("StandalonePage.qml"));
        entry.contentUrl = screenEntry.contentUrl;
    }
    return entry;
}

QStringList RouteTable::routeNames() {
    return routes::all();
}

void RouteTable::ensurePlanningController() const {
    hooks::ensurePlanningController();
}

} // namespace tournel::app
