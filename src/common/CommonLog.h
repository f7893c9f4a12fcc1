#pragma once

#include <QLoggingCategory>

namespace tournel {
/// Diagnostics of the common library ("tournel.common"). The fixed console lines of start-up, migrations,
/// pairing and the refills cache keep the default category so they read exactly as they must.
Q_DECLARE_LOGGING_CATEGORY(lcCommon)
} // namespace tournel
