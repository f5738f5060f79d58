#pragma once

namespace stage {
class Registry;
}

namespace course {

/// Enters the page classes of this folder (the A-Z page) into the registry, each under its class
/// name (`pageid::className`).
void registerCataloguePages(stage::Registry& registry);

} // namespace course
