/*
 * Lets a panel find its frame's navigation from its own position: setScope tags the scope item
 * with a property pointing back at this object, and of walks up the item parents to the first tag.
 * navigate and goBack only emit request signals, and PanelNavigation wraps the lookup for QML.
 */
#include "navigation/DashboardNavigation.h"

#include "navigation/Navigator.h"

namespace tournel {

namespace {
constexpr const char* kScopeProperty = "_tournelDashboardNavigation";
}

DashboardNavigation::DashboardNavigation(QObject* parent) : QObject(parent) {}

DashboardNavigation::~DashboardNavigation() {
    // Untags the scope so that later lookups cannot reach a deleted object.
    if (_scope)
        _scope->setProperty(kScopeProperty, QVariant());
}

void DashboardNavigation::setScope(QQuickItem* scope) {
    if (scope == _scope)
        return;
    // The old scope's subtree must stop finding this navigation.
    if (_scope)
        _scope->setProperty(kScopeProperty, QVariant());
    _scope = scope;
    if (_scope)
        _scope->setProperty(kScopeProperty, QVariant::fromValue<QObject*>(this));
    emit scopeChanged();
}

void DashboardNavigation::setCurrentArguments(const QVariant& arguments) {
    // Also emits when two values compare equal but differ in validity.
    if (arguments == _currentArguments && arguments.isValid() == _currentArguments.isValid())
        return;
    _currentArguments = arguments;
    emit currentArgumentsChanged();
}

void DashboardNavigation::navigate(int index, const QVariant& arguments) {
    emit navigateRequested(index, arguments);
}

void DashboardNavigation::goBack() {
    emit goBackRequested();
}

DashboardNavigation* DashboardNavigation::of(const QQuickItem* item) {
    // Starts at the item itself; a null item returns null.
    for (const QQuickItem* it = item; it; it = it->parentItem()) {
        const QVariant found = it->property(kScopeProperty);
        if (auto* navigation = qobject_cast<DashboardNavigation*>(found.value<QObject*>()))
            return navigation;
    }
    return nullptr;
}

DashboardNavigation* PanelNavigation::find(QQuickItem* item) const {
    return DashboardNavigation::of(item);
}

void PanelNavigation::finish(QQuickItem* item) const {
    if (auto* navigation = DashboardNavigation::of(item))
        navigation->goBack();
    else
        Navigator::instance().back();
}

} // namespace tournel
