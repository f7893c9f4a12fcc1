#pragma once

#include "navigation/Screen.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tournel::app {

/// What the main frame shows for a screen index.
struct ScreenEntry {
    int index = 0;           ///< the index as asked (4 and unknown indices included)
    QString title;           ///< title of the panel's placeholder
    QUrl contentUrl;         ///< the feature's panel, or the placeholder while it has none
    bool isPlaceholder = true;
    Screens::Inputs inputs = Screens::Inputs::StandardInputs;
    bool planning = false;   ///< needs the planning controller
};

/// What the window shows for a named route.
struct RouteEntry {
    QString name;
    QString title;
    QUrl pageUrl;            ///< the page pushed on the route stack
    QUrl contentUrl;         ///< for stand-alone panels: the panel shown alone on the page
    bool planning = false;
};

/// The window's routes and the frame's screens, read from the screen table, for C++ and QML.
class RouteTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static ScreenEntry screen(int index);
    static RouteEntry route(const QString& name);
    /// The 21 route names, in table order.
    static QStringList routeNames();

    Q_INVOKABLE QUrl screenUrl(int index) const { return screen(index).contentUrl; }
    Q_INVOKABLE QString screenTitle(int index) const { return screen(index).title; }
    Q_INVOKABLE bool screenIsPlaceholder(int index) const { return screen(index).isPlaceholder; }
    Q_INVOKABLE tournel::Screens::Inputs screenInputs(int index) const { return screen(index).inputs; }
    Q_INVOKABLE QUrl pageUrl(const QString& name) const { return route(name).pageUrl; }
    Q_INVOKABLE QUrl routeContentUrl(const QString& name) const { return route(name).contentUrl; }
    Q_INVOKABLE QString routeTitle(const QString& name) const { return route(name).title; }
    /// The screen index that a route opens, or -1.
    Q_INVOKABLE int routeScreen(const QString& name) const;
    /// The sidebar entries of a section, in order: {index, label, icon}.
    Q_INVOKABLE QVariantList sidebarEntries(tournel::Screens::Section section) const;
};

} // namespace tournel::app
