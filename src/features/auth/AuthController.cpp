#include "AuthController.h"

#include "storage/AppDirs.h"

#include <QSettings>

namespace tournel {

AuthController::AuthController(QObject* parent) : QObject(parent) {}

void AuthController::setEmployeeName(const QString& name) {
    if (name == _employeeName)
        return;
    _employeeName = name;
    emit employeeNameChanged();
}

QCoro::Task<> AuthController::onInit() {
    auto prefs = Preferences::open();
    setEmployeeName(prefs->value(QStringLiteral("employee_name")).toString());
    co_return;
}

} // namespace tournel
