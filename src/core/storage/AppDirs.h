#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace tournel {

/// Where the program keeps its local state. TOURNEL_PROFILE_DIR moves everything under one
/// folder (tests, the demo run); otherwise the platform's standard locations are used.
namespace AppDirs {
QString configDir();  // preferences
QString dataDir();    // refills cache, fallback secret file
QString cacheDir();   // map tiles: anything here may be deleted at any time
} // namespace AppDirs

/// The key-value preferences store ("api_key", "employee_name", "tournel_data_schema_version").
namespace Preferences {
QString filePath();
std::unique_ptr<QSettings> open();
} // namespace Preferences

} // namespace tournel
