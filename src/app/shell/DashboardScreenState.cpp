/*
 * Holds the main frame's navigation state: shown index, back history, current arguments, rebuild
 * counter and sidebar visibility. Each move updates _history first and then goes through _show,
 * which emits only the signals whose values changed. A start value from setStartupScreen is taken
 * by the next instance built and then cleared.
 */
#include "DashboardScreenState.h"

#include "RouteTable.h"
#include "ScreenTable.h"

#include <optional>

namespace tournel::app {

namespace {
struct StartupScreen {
    int index;
    bool sidebarShown;
};
// Function-local static, shared by every instance and created on first use.
std::optional<StartupScreen>& startupScreen() {
    static std::optional<StartupScreen> value;
    return value;
}
} // namespace

void DashboardScreenState::setStartupScreen(int index, bool sidebarShown) {
    startupScreen() = StartupScreen{index, sidebarShown};
}

DashboardScreenState::DashboardScreenState(QObject* parent) : QObject(parent) {
    if (auto start = startupScreen()) {
        _currentIndex = start->index;
        _history = {start->index};
        _sidebarShown = start->sidebarShown;
        // Cleared so only the first frame built afterwards starts there; later frames start at
        // index 0.
        startupScreen().reset();
    }
}

QString DashboardScreenState::panelKey() const {
    // Index 3 after one return gives "screen_3_1".
    return QStringLiteral("screen_%1_%2").arg(_currentIndex).arg(_rebuildCounter);
}

QUrl DashboardScreenState::panelUrl() const {
    return RouteTable::screen(_currentIndex).contentUrl;
}

QString DashboardScreenState::panelTitle() const {
    return RouteTable::screen(_currentIndex).title;
}

void DashboardScreenState::_setArguments(const QVariant& arguments) {
    // Two invalid variants count as equal; only two valid ones are compared by value.
    const bool same = arguments.isValid() == _currentArguments.isValid() &&
                      (!arguments.isValid() || arguments == _currentArguments);
    _currentArguments = arguments;
    if (!same)
        emit currentArgumentsChanged();
}

void DashboardScreenState::_show(int index, const QVariant& arguments) {
    // Taken before any change so panelKeyChanged fires only on a real change; navigating to the
    // index already shown keeps the key.
    const QString oldKey = panelKey();
    const bool indexChanged = index != _currentIndex;
    _currentIndex = index;
    _setArguments(arguments);
    if (indexChanged)
        emit currentIndexChanged();
    if (panelKey() != oldKey)
        emit panelKeyChanged();
}

void DashboardScreenState::selectFromSidebar(int index) {
    _history = {index};
    emit historyChanged();
    _show(index, {});
}

void DashboardScreenState::_navigateTo(int index, const QVariant& arguments) {
    _history.append(index);
    emit historyChanged();
    _show(index, arguments);
}

void DashboardScreenState::_goBack() {
    // A single entry has nothing to return to.
    if (_history.size() <= 1)
        return;
    _history.removeLast();
    emit historyChanged();
    // Makes the key differ even when the previous index equals the current one, for example
    // history [0, 5, 5].
    ++_rebuildCounter;
    emit rebuildCounterChanged();
    // The arguments of the screen returned to are not restored; they are cleared.
    _show(_history.constLast(), {});
}

int DashboardScreenState::planningIndex(const QString& name) {
    if (name == QLatin1String("attribution"))
        return screenIndex(Screen::Attribution);
    if (name == QLatin1String("van-stock"))
        return screenIndex(Screen::VanStock);
    if (name == QLatin1String("day-plans"))
        return screenIndex(Screen::DayPlans);
    // Any other name, "dashboard" and an empty one included, falls back here.
    return screenIndex(Screen::Planning);
}

void DashboardScreenState::_handlePlanningNavigation(const QString& name) {
    const int index = planningIndex(name);
    _history.append(index);
    emit historyChanged();
    // Keeps the current arguments, unlike the other moves.
    _show(index, _currentArguments);
}

void DashboardScreenState::_toggleSidebar() {
    _sidebarShown = !_sidebarShown;
    emit sidebarShownChanged();
}

bool DashboardScreenState::isEntrySelected(int entryIndex, int currentIndex) {
    // Forms have -1 here, so no entry is highlighted while they show.
    return screenInfo(currentIndex).highlights == entryIndex;
}

bool DashboardScreenState::isConfigurationIndex(int index) {
    return screenInfo(index).section == Screens::Section::ConfigurationSection;
}

} // namespace tournel::app
