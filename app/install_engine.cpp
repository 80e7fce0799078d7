#include "app/install_engine.h"

#include "core/world.h"
#include "model/install.h"

// Each concern adds its include and its install call below, in frame-hook order: input first
// (it reads devices at the start of the frame), physics, navigation, animation, audio, UI.

namespace ironshift {

void installEngine(engine::World& world, const EngineOptions& options) {
  (void)world;
  (void)options;
  engine::installModel(world);
}

}  // namespace ironshift
