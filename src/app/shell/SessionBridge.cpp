/*
 * Exposes the AuthController from the service registry to QML as an employee name and a logout
 * call. The controller is looked up at construction, and again on each registry change while none
 * is held. The QPointer clears itself when the controller is destroyed, so the next change looks
 * it up anew.
 */
#include "SessionBridge.h"

#include "AuthController.h"
#include "services/Services.h"

#include <QMetaObject>

namespace tournel::app {

SessionBridge::SessionBridge(QObject* parent) : QObject(parent) {
    _attach();
    connect(&Services::instance(), &Services::changed, this, [this] {
        if (!_auth) {
            _attach();
            // Emitted after every new lookup, even a failed one, so QML rereads the name.
            emit employeeNameChanged();
        }
    });
}

void SessionBridge::_attach() {
    _auth = Services::instance().find<AuthController>();
    if (_auth)
        connect(_auth, &AuthController::employeeNameChanged, this, &SessionBridge::employeeNameChanged);
}

QString SessionBridge::employeeName() const {
    return _auth ? _auth->employeeName() : QString();
}

void SessionBridge::logout() {
    if (!_auth)
        return;
    // The session controller owns logout; it is an invokable of AuthController.
    if (_auth->metaObject()->indexOfMethod("logout()") >= 0)
        QMetaObject::invokeMethod(_auth, "logout");
}

} // namespace tournel::app
