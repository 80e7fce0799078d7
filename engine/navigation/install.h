#pragma once
// The navigation concern's entry point.

namespace engine {

class World;

// Registers the navigation component types and adds the navigation subsystem (after physics,
// whose static colliders it builds from).
void installNavigation(World& world);

}  // namespace engine
