#pragma once

#include <QString>

namespace tournel {

/// Variables that point a development build elsewhere. A release build is compiled without
/// them (TOURNEL_DEVELOPMENT_BUILD is defined for this library's development builds only):
/// there they change nothing, and a line on the console says they were ignored.
///
/// - TOURNEL_DEV_ENV_FILE: an environment file read instead of the packaged ".env.prod"
///   (start-up still refuses its addresses when they are not HTTPS, see ServerAddress).
/// - TOURNEL_DEV_CA_FILE: a PEM file of certificate authorities trusted besides the system's
///   (the throw-away authority of a test or a local HTTPS stand-in).
namespace DevelopmentSettings {

/// False in a release build.
bool honoured();

/// The environment file to read instead of the packaged one, or empty.
QString environmentFile();

/// Adds the authorities of TOURNEL_DEV_CA_FILE to the default TLS configuration, before any
/// request is made. Returns what went wrong (file missing or holding no certificate), or
/// empty; the system's authorities stay trusted either way.
QString trustDevelopmentAuthorities();

} // namespace DevelopmentSettings

} // namespace tournel
