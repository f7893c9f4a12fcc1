#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tournel::app {

/// State of the main frame: which panel is shown (screen index 0 home ... 16 bin), the history
/// of indices for going back, the arguments of the current screen, the rebuild counter that
/// makes a panel start afresh after a return, and whether the sidebar is shown.
class DashboardScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Index of the panel shown; starts 0.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    /// Indices visited since the last selection in the sidebar; never empty.
    Q_PROPERTY(QList<int> history READ history NOTIFY historyChanged)
    /// The record a form edits, or undefined.
    Q_PROPERTY(QVariant currentArguments READ currentArguments NOTIFY currentArgumentsChanged)
    /// Increased on every return by `_goBack`.
    Q_PROPERTY(int rebuildCounter READ rebuildCounter NOTIFY rebuildCounterChanged)
    Q_PROPERTY(bool sidebarShown READ sidebarShown NOTIFY sidebarShownChanged)
    /// Identity of the panel: "screen_{index}_{rebuildCounter}". A new key means a new panel.
    Q_PROPERTY(QString panelKey READ panelKey NOTIFY panelKeyChanged)
    /// The panel (or its placeholder) and title for the current index.
    Q_PROPERTY(QUrl panelUrl READ panelUrl NOTIFY currentIndexChanged)
    Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY currentIndexChanged)
public:
    explicit DashboardScreenState(QObject* parent = nullptr);

    int currentIndex() const { return _currentIndex; }
    QList<int> history() const { return _history; }
    QVariant currentArguments() const { return _currentArguments; }
    int rebuildCounter() const { return _rebuildCounter; }
    bool sidebarShown() const { return _sidebarShown; }
    QString panelKey() const;
    QUrl panelUrl() const;
    QString panelTitle() const;

    /// A main entry of the sidebar: history := [index], no arguments.
    Q_INVOKABLE void selectFromSidebar(int index);
    /// Opens a screen on top of the history.
    Q_INVOKABLE void _navigateTo(int index, const QVariant& arguments = {});
    /// Returns to the previous index; does nothing with a single entry.
    Q_INVOKABLE void _goBack();
    /// "dashboard", "attribution" or "van-stock" (anything else: the planning dashboard);
    /// arguments kept.
    Q_INVOKABLE void _handlePlanningNavigation(const QString& name);
    Q_INVOKABLE void _toggleSidebar();

    /// Whether a sidebar entry leading to `entryIndex` is highlighted while `currentIndex` is
    /// shown (the planning entry for the three planning screens; none for the forms).
    Q_INVOKABLE static bool isEntrySelected(int entryIndex, int currentIndex);
    /// The configuration editors (their section header is highlighted and opens itself).
    Q_INVOKABLE static bool isConfigurationIndex(int index);
    /// Index of a planning panel name.
    static int planningIndex(const QString& name);

    /// Start values for the next frame created (the screenshot command).
    static void setStartupScreen(int index, bool sidebarShown);

signals:
    void currentIndexChanged();
    void historyChanged();
    void currentArgumentsChanged();
    void rebuildCounterChanged();
    void sidebarShownChanged();
    void panelKeyChanged();

private:
    void _show(int index, const QVariant& arguments);
    void _setArguments(const QVariant& arguments);

    int _currentIndex = 0;
    QList<int> _history{0};
    QVariant _currentArguments;
    int _rebuildCounter = 0;
    bool _sidebarShown = true;
};

} // namespace tournel::app
