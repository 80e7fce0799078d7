#include "services/install.h"

#include <memory>

#include "core/world.h"
#include "services/services.h"

namespace engine {

void installServices(World& world, bool live, const std::filesystem::path& dataDir) {
  auto& s = world.addSystem(std::make_unique<Services>(world, AdSettings::load(world.contentDir(), dataDir), live));
  if (!dataDir.empty()) s.analytics().setDataDirectory(dataDir);
}

}  // namespace engine
