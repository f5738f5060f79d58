#pragma once

namespace stage {
class Registry;
}

namespace course {

/// Enters the page classes of this folder (start page and main menu) into the registry, each under
/// its class name (`pageid::className`).
void registerStartPages(stage::Registry& registry);

} // namespace course
