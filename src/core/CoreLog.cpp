#include "CoreLog.h"

namespace tournel {
Q_LOGGING_CATEGORY(lcCore, "tournel.core")
} // namespace tournel
