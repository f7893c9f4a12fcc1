#pragma once

#include <QString>

namespace tournel {

/// The program's version, from the project's CMake version ("1.0.0").
QString appVersion();

/// The application id (reverse DNS): the desktop entry's and the AppStream metadata's name,
/// the icon's name, the window's desktop file name and the bundle identifier of the map's
/// tile requests.
QString appId();

} // namespace tournel
