#pragma once
// Registers the advertising components (the ad manager, its companions and the offers) and
// the loader of the build's ad unit list.

namespace engine {
class World;
}

namespace ironshift {

void installAds(engine::World& world);

}  // namespace ironshift
