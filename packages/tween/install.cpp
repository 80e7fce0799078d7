/*
 * Registers the ScaleTween component type with a world under its data name.
 */
#include "tween/install.h"

#include "core/world.h"
#include "tween/scale_tween.h"

namespace tween {

void installTween(engine::World& world) { world.types().add<ScaleTween>("ScaleTween"); }

}  // namespace tween
