/*
 * Defines the fixed table of 18 screens, one row a screen, with its route names, QML module, panel
 * and page files, title, sidebar label, icon, section, highlighted index, input set and planning
 * flag. All lookups scan the table in order: screenInfo falls back to the HomeWithoutActions row
 * for any index not found, and screenOfRoute returns -1 for an unknown name. Titles and labels are
 * translated when read, in the "RouteTable" and "Sidebar" contexts, except the About row, which
 * uses the shared about title, and the plain strings in kNotTranslated, returned as they are.
 * missingScreenFiles checks that every panel and page file named in the table exists in the
 * resources.
 */
#include "ScreenTable.h"

#include "l10n/AppSharedLocalizations.h"
#include "navigation/Routes.h"

#include <QCoreApplication>
#include <QFile>

#include <array>

namespace tournel::app {

using Screens::Inputs;
using Screens::Section;

namespace {

// Short name used both inside the table's initializers and by the lookups.
constexpr int idx(Screen s) { return screenIndex(s); }

// Titles and labels are translated where they are shown; these mark them for lupdate.
const char* const kNotTranslated[] = {"Routes", "Attribution"};

// Function-local static, built on first call. The size 18 must match the number of rows.
const std::array<ScreenInfo, 18>& table() {
    // The three planning screens use Planning's index as their highlight, so the Planning entry
    // stays lit on them. The two forms use -1, so no entry is lit. Rows with a null panel, page or
    // sidebar label rely on the fallbacks below. The Planning and Attribution titles are plain
    // strings rather than marked ones, so they are read through kNotTranslated.
    static const std::array<ScreenInfo, 18> rows = {{
        {Screen::Home, {}, "Home", "HomeDashboardContent.qml", nullptr, QT_TRANSLATE_NOOP("RouteTable", "Dashboard"),
         QT_TRANSLATE_NOOP("Sidebar", "Dashboard"), "dashboard", Section::MainSection, idx(Screen::Home),
         Inputs::HomeInputs},
        {Screen::Clients, {routes::clients}, "Clients", "ClientsListContent.qml", "ClientsListScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Clients"), QT_TRANSLATE_NOOP("Sidebar", "Clients"), "people",
         Section::MainSection, idx(Screen::Clients)},
        {Screen::Machines, {routes::machines}, "Machines", "MachinesListContent.qml",
         "MachinesListScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Machines"), QT_TRANSLATE_NOOP("Sidebar", "Machines"),
         "local_cafe", Section::MainSection, idx(Screen::Machines)},
        {Screen::Planning, {routes::planning}, "Planning", "PlanningDashboardContent.qml",
         "PlanningDashboardScreen.qml", "Routes", "Routes", "map",
         Section::MainSection, idx(Screen::Planning), Inputs::PlanningInputs, true},
        {Screen::Refills, {routes::refills}, "Refills", "RefillsHistoryContent.qml",
         "RefillsHistoryScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Refills History"), QT_TRANSLATE_NOOP("Sidebar", "History"),
         "history", Section::MainSection, idx(Screen::Refills)},
        {Screen::Categories, {routes::categories}, "Configuration", "CategoriesContent.qml",
         "CategoriesScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Categories"), QT_TRANSLATE_NOOP("Sidebar", "Categories"),
         "category", Section::ConfigurationSection, idx(Screen::Categories)},
        {Screen::Items, {routes::items}, "Configuration", "ItemsContent.qml",
         "ItemsScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Ingredients"), QT_TRANSLATE_NOOP("Sidebar", "Ingredients"),
         "inventory", Section::ConfigurationSection, idx(Screen::Items)},
        {Screen::MachineTypes, {routes::machineTypes}, "Configuration", "MachineTypesContent.qml",
         "MachineTypesScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Machine Types"), QT_TRANSLATE_NOOP("Sidebar", "Machine Types"),
         "view_module", Section::ConfigurationSection, idx(Screen::MachineTypes)},
        {Screen::VisitDefinitions, {routes::visitDefinitions}, "Configuration", "VisitDefinitionsContent.qml",
         "VisitDefinitionsScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Visit Frequencies"),
         QT_TRANSLATE_NOOP("Sidebar", "Visit Frequencies"), "calendar", Section::ConfigurationSection,
         idx(Screen::VisitDefinitions)},
        {Screen::Zones, {routes::zones}, "Configuration", "ZonesContent.qml", "ZonesScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Zones"), QT_TRANSLATE_NOOP("Sidebar", "Zones"), "place",
         Section::ConfigurationSection, idx(Screen::Zones)},
        {Screen::Bin, {routes::bin}, "Bin", "BinContent.qml", "BinScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Bin"), QT_TRANSLATE_NOOP("Sidebar", "Bin"), "delete",
         Section::BinSection, idx(Screen::Bin)},
        {Screen::About, {routes::about}, "About", "AboutContent.qml", "AboutScreen.qml", nullptr,
         nullptr, "info", Section::BottomSection, idx(Screen::About)},
        // Without a sidebar entry of their own.
        {Screen::HomeWithoutActions, {}, "Home", nullptr, nullptr,
         QT_TRANSLATE_NOOP("RouteTable", "Dashboard"), nullptr, nullptr, Section::NoSection,
         idx(Screen::HomeWithoutActions)},
        {Screen::Attribution, {routes::planningAttribution}, "Attribution", "AttributionScreenContent.qml",
         "AttributionScreen.qml",
         "Attribution", nullptr, nullptr, Section::NoSection, idx(Screen::Planning), Inputs::PlanningInputs, true},
        {Screen::VanStock, {routes::planningVanStock}, "Planning", "VanStockScreenContent.qml",
         "VanStockScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "Van Stock"), nullptr, nullptr, Section::NoSection,
         idx(Screen::Planning), Inputs::PlanningInputs, true},
        {Screen::DayPlans, {routes::planningDayPlans}, "DayPlans", "DayPlansScreenContent.qml",
         "DayPlansScreen.qml", QT_TRANSLATE_NOOP("RouteTable", "Day plans"), nullptr, nullptr, Section::NoSection,
         idx(Screen::Planning), Inputs::PlanningInputs, true},
        {Screen::ClientForm, {routes::clientsNew, routes::clientsEdit}, "Clients", "ClientFormContent.qml",
         "ClientFormScreen.qml",
         QT_TRANSLATE_NOOP("RouteTable", "New client"), nullptr, nullptr, Section::NoSection, -1,
         Inputs::ClientFormInputs},
        {Screen::MachineForm, {routes::machinesNew, routes::machinesEdit}, "Machines",
         "MachineFormContent.qml", "MachineFormScreen.qml", QT_TRANSLATE_NOOP("RouteTable", "New machine"), nullptr, nullptr, Section::NoSection, -1,
         Inputs::MachineFormInputs},
    }};
    // The same array is returned on every call, so spans and references to its rows stay valid for
    // the whole run.
    return rows;
}

// Compares contents with qstrcmp, not pointers, so any copy of "Routes" or "Attribution" matches.
bool isUntranslated(const char* text) {
    for (const char* t : kNotTranslated)
        if (qstrcmp(t, text) == 0)
            return true;
    return false;
}

} // namespace

std::span<const ScreenInfo> screenTable() {
    return table();
}

const ScreenInfo& screenInfo(int index) {
    // The first row whose index matches wins.
    for (const ScreenInfo& info : table())
        if (idx(info.screen) == index)
            return info;
    // Any other index, negative ones included, gets the HomeWithoutActions row.
    for (const ScreenInfo& info : table())
        if (info.screen == Screen::HomeWithoutActions)
            return info;
    // That row is always present, so this line is never reached.
    Q_UNREACHABLE();
}

int screenOfRoute(const QString& route) {
    // A row can own several routes; clientsNew and clientsEdit both give the ClientForm index.
    for (const ScreenInfo& info : table())
        if (info.routes.contains(route))
            return idx(info.screen);
    return -1;
}

QString screenTitle(const ScreenInfo& info) {
    // Checked first because About has a null title.
    if (info.screen == Screen::About)
        return AppSharedLocalizations::aboutTitle();
    if (isUntranslated(info.title))
        return QString::fromLatin1(info.title);
    // With no translation installed, Qt returns the English source text.
    return QCoreApplication::translate("RouteTable", info.title);
}

QString sidebarLabel(const ScreenInfo& info) {
    if (info.screen == Screen::About)
        return AppSharedLocalizations::aboutTitle();
    // Rows without a label, such as the forms, give an empty string.
    if (!info.sidebarLabel)
        return {};
    if (isUntranslated(info.sidebarLabel))
        return QString::fromLatin1(info.sidebarLabel);
    return QCoreApplication::translate("Sidebar", info.sidebarLabel);
}

QString featureFileUrl(const char* module, const char* file) {
    // Module "Clients" and file "ClientsListContent.qml" give
    // "qrc:/qt/qml/Tournel/Clients/ClientsListContent.qml".
    return QStringLiteral("qrc:/qt/qml/Tournel/%1/%2").arg(QLatin1String(module), QLatin1String(file));
}

QStringList missingScreenFiles() {
    QStringList missing;
    for (const ScreenInfo& info : table()) {
        // Both the panel and the page of every row are checked; null files are skipped.
        for (const char* file : {info.content, info.page}) {
            if (!file)
                continue;
            const QString url = featureFileUrl(info.module, file);
            // A file that does not exist is reported in its "qrc:" form.
            if (!QFile::exists(url.mid(3)))  // "qrc:/..." -> ":/..."
                missing << url;
        }
    }
    return missing;
}

} // namespace tournel::app
