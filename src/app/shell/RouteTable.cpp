/*
 * Builds what the shell shows from the screen table: a ScreenEntry for a frame index and a
 * RouteEntry for a named route. A screen's panel falls back to the placeholder when its row has no
 * panel file. Routes handle splash, pairing and the dashboard themselves, and map any other name
 * through screenOfRoute.
 */
#include "RouteTable.h"

#include "ScreenTable.h"
#include "navigation/Routes.h"

#include <QVariantMap>

namespace tournel::app {

namespace {

QUrl shellUrl(const QString& file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Tournel/App/") + file);
}

QUrl fileUrl(const ScreenInfo& info, const char* file) {
    // A null file gives an empty URL, which callers read as "none".
    return file ? QUrl(featureFileUrl(info.module, file)) : QUrl();
}

// The home panel's row for the index that has no panel of its own.
const ScreenInfo& panelRow(const ScreenInfo& info) {
    // That index has no panel file of its own and borrows Home's.
    if (info.screen == Screen::HomeWithoutActions)
        return screenInfo(screenIndex(Screen::Home));
    return info;
}

} // namespace

ScreenEntry RouteTable::screen(int index) {
    // An unknown index falls back to the HomeWithoutActions row, and so shows Home's panel, while
    // entry.index keeps the index as asked.
    const ScreenInfo& info = screenInfo(index);
    ScreenEntry entry;
    entry.index = index;
    entry.title = app::screenTitle(info);
    entry.inputs = info.inputs;
    entry.planning = info.planning;
    entry.contentUrl = fileUrl(panelRow(info), panelRow(info).content);
    // Only a row without a panel, after the Home substitution, gets the placeholder.
    entry.isPlaceholder = entry.contentUrl.isEmpty();
    if (entry.isPlaceholder)
        entry.contentUrl = shellUrl(QStringLiteral("PlaceholderPanel.qml"));
    return entry;
}

RouteEntry RouteTable::route(const QString& name) {
    RouteEntry entry;
    entry.name = name;
    if (name == routes::splash || name == routes::pairing) {
        entry.title = QStringLiteral("Tournel");
        entry.pageUrl = QUrl(featureFileUrl("Auth", name == routes::splash ? "SplashScreen.qml"
                                                                            : "PairingScreen.qml"));
        return entry;
    }
    if (name == routes::dashboard) {
        entry.title = QStringLiteral("Tournel");
        entry.pageUrl = shellUrl(QStringLiteral("DashboardScreen.qml"));
        return entry;
    }
    const int index = screenOfRoute(name);
    // An unknown name returns an entry holding just the name, with empty URLs and title.
    if (index < 0)
        return entry;
    const ScreenInfo& info = screenInfo(index);
    // Reused for its title and for the panel URL a plain page would need.
    const ScreenEntry screenEntry = screen(index);
    entry.title = screenEntry.title;
    entry.planning = info.planning;
    // A feature's own page wins; otherwise its panel alone on a plain page.
    entry.pageUrl = fileUrl(info, info.page);
    // Only a row without a page of its own gets the plain page plus its panel.
    if (entry.pageUrl.isEmpty()) {
        entry.pageUrl = shellUrl(QStringLiteral("StandalonePage.qml"));
        entry.contentUrl = screenEntry.contentUrl;
    }
    return entry;
}

int RouteTable::routeScreen(const QString& name) const {
    return screenOfRoute(name);
}

QStringList RouteTable::routeNames() {
    return routes::all();
}

QVariantList RouteTable::sidebarEntries(Screens::Section section) const {
    QVariantList entries;
    for (const ScreenInfo& info : screenTable()) {
        if (info.section != section)
            continue;
        entries.append(QVariantMap{{QStringLiteral("index"), screenIndex(info.screen)},
                                   {QStringLiteral("label"), sidebarLabel(info)},
                                   {QStringLiteral("icon"), QString::fromLatin1(info.icon)}});
    }
    return entries;
}

} // namespace tournel::app
