#pragma once

namespace stage {
class Registry;
}

namespace course {

/// Enters the page classes of this folder (the focus topics) into the registry, each under its
/// class name (`pageid::className`).
void registerFocusPages(stage::Registry& registry);

} // namespace course
