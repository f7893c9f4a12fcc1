#include "app/AppInfo.h"

// Both come from the build (the project's version and TOURNEL_APP_ID), for this file only.
#ifndef TOURNEL_VERSION
#error "TOURNEL_VERSION must be defined by the build"
#endif
#ifndef TOURNEL_APP_ID
#error "TOURNEL_APP_ID must be defined by the build"
#endif

namespace tournel {

QString appVersion() { return QStringLiteral(TOURNEL_VERSION); }

QString appId() { return QStringLiteral(TOURNEL_APP_ID); }

} // namespace tournel
