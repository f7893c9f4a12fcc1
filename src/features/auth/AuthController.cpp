#include "AuthController.h"

#include "navigation/Navigator.h"
#include "navigation/Routes.h"
#include "feedback/SnackBar.h"
#include "api/ApiService.h"
#include "async/Guard.h"
#include "services/Services.h"
#include "storage/AppDirs.h"

#include <QDebug>
#include <QSettings>

namespace tournel {

namespace {
const QString kEmployeeName = QStringLiteral("employee_name");
} // namespace

AuthController::AuthController(QObject* parent) : QObject(parent) {}

void AuthController::setEmployeeName(const QString& name) {
    if (name == _employeeName)
        return;
    _employeeName = name;
    emit employeeNameChanged();
}

QCoro::Task<> AuthController::onInit() {
    auto prefs = Preferences::open();
    setEmployeeName(prefs->value(kEmployeeName).toString());
    co_return;
}

void AuthController::logout() {
    // Failures are reported inside; nothing waits for the task.
    logoutAsync();
}

QCoro::Task<> AuthController::logoutAsync() {
    auto guard = lifeGuard(this);
    {
        auto prefs = Preferences::open();
        prefs->remove(kEmployeeName);
        prefs->sync();
    }
    std::exception_ptr failure;
    if (auto* api = Services::instance().find<ApiService>()) {
        try {
            co_await api->clearApiKey();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!guard)
        co_return;
    if (failure) {
        // The key is already forgotten for this run; say that the stored copy is still there.
        qWarning().noquote() << "[Auth] The stored API key could not be removed:" << errorText(failure);
        SnackBar::instance().showError(tr("The stored API key could not be removed: %1").arg(errorText(failure)));
    }
    setEmployeeName(QString());
    Navigator::instance().replaceAll(routes::pairing);
}

} // namespace tournel
