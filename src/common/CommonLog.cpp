/*
 * Defines the single lcCommon category object that the header declares.
 */
#include "CommonLog.h"

namespace tournel {
Q_LOGGING_CATEGORY(lcCommon, "tournel.common")
} // namespace tournel
