#pragma once

#include <QList>
#include <qcorotask.h>

#include <functional>

namespace tournel {
class EnvFile;
}

namespace tournel::app {

/// Start-up before the window opens: loads the packaged ".env.prod", runs the pending local
/// migrations, creates and registers `ApiService` and `AuthController`. Returns false, after
/// printing the reason on the console, when start-up must be abandoned.
QCoro::Task<bool> startUp();

/// The environment file read at start (empty before).
const EnvFile& environment();

} // namespace tournel::app
