#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {
class AuthController;
}

namespace tournel::app {

/// The session as the sidebar shows it: the signed-in employee's name (following the
/// registered `AuthController`) and logout.
class SessionBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Empty when no one is signed in (the sidebar then hides the name).
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY employeeNameChanged)
public:
    explicit SessionBridge(QObject* parent = nullptr);

    QString employeeName() const;
    /// Runs `AuthController.logout` (which clears the session and returns to pairing).
    Q_INVOKABLE void logout();

signals:
    void employeeNameChanged();

private:
    void _attach();
    QPointer<AuthController> _auth;
};

} // namespace tournel::app
