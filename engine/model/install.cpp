/*
 * Registers the Renderer component type and the material file loader with a world.
 */
#include "model/install.h"

#include "core/world.h"
#include "model/material.h"
#include "model/renderer.h"

namespace engine {

void installModel(World& world) {
  world.types().add<Renderer>("Renderer");
  registerMaterialAssets(world);
}

}  // namespace engine
