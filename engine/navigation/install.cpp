/*
 * Registers the four navigation component types with a world, then hands it a NavigationWorld
 * subsystem built on that same world, passing ownership through a unique_ptr.
 */
#include "navigation/install.h"

#include "core/world.h"
#include "navigation/nav_markers.h"
#include "navigation/nav_mesh_agent.h"
#include "navigation/nav_mesh_obstacle.h"
#include "navigation/navigation_world.h"

namespace engine {

void installNavigation(World& world) {
  auto& types = world.types();
  types.add<NavMeshSurface>("NavMeshSurface");
  types.add<NavMeshModifier>("NavMeshModifier");
  types.add<NavMeshAgent>("NavMeshAgent");
  types.add<NavMeshObstacle>("NavMeshObstacle");
  world.addSystem(std::make_unique<NavigationWorld>(world));
}

}  // namespace engine
