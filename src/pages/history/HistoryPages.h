#pragma once

namespace stage {
class Registry;
}

namespace course {

/// Enters the page classes of this folder (the history page, its strip and the milestones) into the
/// registry, each under its class name (`pageid::className`).
void registerHistoryPages(stage::Registry& registry);

} // namespace course
