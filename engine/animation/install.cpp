/*
 * Plugs animation into a world's registries: the Animator component type, the clip and controller
 * loaders, and the system that runs them.
 */
#include "animation/install.h"

#include <memory>

#include "animation/animation_system.h"
#include "animation/animator.h"
#include "animation/clip.h"
#include "animation/controller.h"
#include "core/world.h"

namespace engine {

void installAnimation(World& world) {
  world.types().add<Animator>("Animator");
  registerClipAssets(world);
  registerControllerAssets(world);
  world.addSystem(std::make_unique<AnimationSystem>());
}

}  // namespace engine
