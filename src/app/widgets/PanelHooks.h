#pragma once

#include <functional>

namespace tournel::hooks {

/// Installed by the planning feature: creates and registers the planning controller in the
/// service registry when none is registered. The frame and the planning routes call
/// `ensurePlanningController()` before showing a planning panel.
void setPlanningControllerFactory(std::function<void()> factory);
void ensurePlanningController();

} // namespace tournel::hooks
