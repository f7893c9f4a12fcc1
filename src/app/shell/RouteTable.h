#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tournel::app {

/// What the main frame shows for a screen index.
struct ScreenEntry {
    int index = 0;           ///< the index as asked (4 and unknown indices included)
    QString title;           ///< title of the panel's placeholder
    QUrl contentUrl;         ///< the feature's panel, or the placeholder while it has none
    bool isPlaceholder = true;
    bool homeActions = false;  ///< the home panel with its navigation actions (index 0 only)
    bool planning = false;     ///< 11-13: needs the planning controller
};

/// What the window shows for a named route.
struct RouteEntry {
    QString name;
    QString title;
    QUrl pageUrl;            ///< the page pushed on the route stack
    QUrl contentUrl;         ///< for stand-alone panels: the panel shown alone on the page
    bool planning = false;
};

/// The route table of the window and the screen-index table of the main frame. Panels of the
/// features are found by convention in the resources ("qrc:/qt/qml/Tournel/<Module>/<File>.qml");
/// until a feature provides its panel the frame shows a placeholder with the panel's title.
class RouteTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static ScreenEntry screen(int index);
    static RouteEntry route(const QString& name);
    /// The 20 route names, in table order.
    static QStringList routeNames();

    Q_INVOKABLE QUrl screenUrl(int index) const { return screen(index).contentUrl; }
    Q_INVOKABLE QString screenTitle(int index) const { return screen(index).title; }
    Q_INVOKABLE QUrl pageUrl(const QString& name) const { return route(name).pageUrl; }
    Q_INVOKABLE QUrl routeContentUrl(const QString& name) const { return route(name).contentUrl; }
    Q_INVOKABLE QString routeTitle(const QString& name) const { return route(name).title; }
    Q_INVOKABLE bool routeIsPlanning(const QString& name) const { return route(name).planning; }
    /// Creates and registers the planning controller when a planning panel or route needs it.
    Q_INVOKABLE void ensurePlanningController() const;
};

} // namespace tournel::app
