/*
 * Keeps the window's route stack as two parallel lists, route names and their arguments, which
 * stay the same length. Each change emits its own signal and then routeStackChanged. Unknown names
 * are refused before any state changes.
 */
#include "navigation/Navigator.h"

#include "UiLog.h"

#include "navigation/Routes.h"

#include <QDebug>
#include <QJSEngine>

namespace tournel {

Navigator::Navigator(QObject* parent) : QObject(parent) {}

Navigator& Navigator::instance() {
    // One process-wide navigator, which create hands to QML.
    static Navigator navigator(nullptr);
    return navigator;
}

Navigator* Navigator::create(QQmlEngine*, QJSEngine*) {
    // The object is a function-local static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool Navigator::isKnownRoute(const QString& name) {
    return routes::all().contains(name);
}

QVariant Navigator::currentArguments() const {
    return _arguments.isEmpty() ? QVariant() : _arguments.constLast();
}

bool Navigator::pushNamed(const QString& name, const QVariant& arguments) {
    if (!isKnownRoute(name)) {
        qCWarning(lcUi).noquote() << "Unknown route:" << name;
        return false;
    }
    _stack.append(name);
    _arguments.append(arguments);
    emit pushed(name, arguments);
    emit routeStackChanged();
    return true;
}

bool Navigator::replaceAll(const QString& name, const QVariant& arguments) {
    if (!isKnownRoute(name)) {
        qCWarning(lcUi).noquote() << "Unknown route:" << name;
        return false;
    }
    // Both lists restart with one entry each.
    _stack = {name};
    _arguments = {arguments};
    emit replacedAll(name, arguments);
    emit routeStackChanged();
    return true;
}

bool Navigator::back() {
    // back never empties the stack.
    if (_stack.size() <= 1)
        return false;
    _stack.removeLast();
    _arguments.removeLast();
    emit popped();
    emit routeStackChanged();
    return true;
}

} // namespace tournel
