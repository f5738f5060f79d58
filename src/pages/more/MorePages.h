#pragma once

namespace stage {
class Registry;
}

namespace course {

/// Enters the page classes of this folder (links and imprint) into the registry, each under its
/// class name (`pageid::className`).
void registerMorePages(stage::Registry& registry);

} // namespace course
