#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

/// What the main frame offers to the panel inside it: navigate to a screen index, go back, and
/// the current arguments. The frame places one above its content area (`scope`); panels find it
/// from their own position with `PanelNavigation.find(item)` and find none on a stand-alone
/// route.
class DashboardNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The item whose descendants see this navigation.
    Q_PROPERTY(QQuickItem* scope READ scope WRITE setScope NOTIFY scopeChanged)
    /// The arguments of the current screen (the record a form edits), or undefined.
    Q_PROPERTY(QVariant currentArguments READ currentArguments WRITE setCurrentArguments NOTIFY
                   currentArgumentsChanged)
public:
    explicit DashboardNavigation(QObject* parent = nullptr);
    ~DashboardNavigation() override;

    QQuickItem* scope() const { return _scope; }
    void setScope(QQuickItem* scope);
    QVariant currentArguments() const { return _currentArguments; }
    void setCurrentArguments(const QVariant& arguments);

    Q_INVOKABLE void navigate(int index, const QVariant& arguments = {});
    Q_INVOKABLE void goBack();

    /// The nearest navigation above an item, or null.
    static DashboardNavigation* of(const QQuickItem* item);

signals:
    void scopeChanged();
    void currentArgumentsChanged();
    void navigateRequested(int index, const QVariant& arguments);
    void goBackRequested();

private:
    QPointer<QQuickItem> _scope;
    QVariant _currentArguments;
};

/// Lookup of the frame's navigation for panels, and the common way for a panel that has
/// finished (a form after saving or cancelling) to return.
class PanelNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The `DashboardNavigation` above the item, or null on a stand-alone route.
    Q_INVOKABLE tournel::DashboardNavigation* find(QQuickItem* item) const;
    /// Goes back inside the frame when there is one, otherwise one step in the route stack.
    Q_INVOKABLE void finish(QQuickItem* item) const;
};

} // namespace tournel
