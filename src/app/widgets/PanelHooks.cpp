/*
 * Keeps one process-wide planning factory; setting it replaces any earlier one, and an empty
 * factory makes ensurePlanningController do nothing.
 */
#include "PanelHooks.h"

namespace tournel::hooks {

namespace {
std::function<void()>& planningFactory() {
    static std::function<void()> factory;
    return factory;
}
} // namespace

void setPlanningControllerFactory(std::function<void()> factory) {
    planningFactory() = std::move(factory);
}

void ensurePlanningController() {
    if (planningFactory())
        planningFactory()();
}

} // namespace tournel::hooks
