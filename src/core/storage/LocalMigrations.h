#pragma once

#include <QList>
#include <qcorotask.h>

#include <functional>

namespace tournel {

/// The program's local migrations, in order (position 0 is migration 1):
/// 1. delete the keychain entry "solvane_credentials" (keychain errors are swallowed);
/// 2. move an "api_key" left in the preferences by an older version into the secret store.
QList<std::function<QCoro::Task<>()>> localMigrations();

} // namespace tournel
