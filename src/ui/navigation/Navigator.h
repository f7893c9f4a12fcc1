#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

/// The route stack of the window: named routes pushed, replaced all at once, or popped. The
/// window's StackView follows its signals; the stack itself lives here so route rules are
/// testable without a window.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Route names from the bottom of the stack to the top.
    Q_PROPERTY(QStringList routeStack READ routeStack NOTIFY routeStackChanged)
    /// Name of the route on top; empty before the first route.
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY routeStackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY routeStackChanged)
public:
    explicit Navigator(QObject* parent);  // no default: QML must use create(), not a second instance

    /// The navigator of the application window.
    static Navigator& instance();
    static Navigator* create(QQmlEngine*, QJSEngine*);

    static bool isKnownRoute(const QString& name);

    QStringList routeStack() const { return _stack; }
    QString currentRoute() const { return _stack.isEmpty() ? QString() : _stack.constLast(); }
    int depth() const { return int(_stack.size()); }
    /// Arguments given with the route on top.
    Q_INVOKABLE QVariant currentArguments() const;

    /// Pushes a route; an unknown name is refused (false, one warning line).
    Q_INVOKABLE bool pushNamed(const QString& name, const QVariant& arguments = {});
    /// Clears the stack, then pushes the route.
    Q_INVOKABLE bool replaceAll(const QString& name, const QVariant& arguments = {});
    /// Pops the top route; the last route stays (false).
    Q_INVOKABLE bool back();
    Q_INVOKABLE bool canGoBack() const { return _stack.size() > 1; }

signals:
    void pushed(const QString& name, const QVariant& arguments);
    void replacedAll(const QString& name, const QVariant& arguments);
    void popped();
    void routeStackChanged();

private:
    QStringList _stack;
    QVariantList _arguments;
};

} // namespace tournel
