#pragma once
// Animation: the Animator component, the loaders of clip and controller files and the
// animation system that advances animators every frame.

namespace engine {

class World;

void installAnimation(World& world);

}  // namespace engine
