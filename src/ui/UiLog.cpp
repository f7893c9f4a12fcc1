#include "UiLog.h"

namespace tournel {
Q_LOGGING_CATEGORY(lcUi, "tournel.ui")
} // namespace tournel
