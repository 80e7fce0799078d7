#include "services/install.h"

#include <memory>

#include "core/world.h"
#include "services/service_screens.h"
#include "services/services.h"
#include "ui/canvas.h"

namespace engine {

void installServices(World& world, bool live, const std::filesystem::path& dataDir) {
  auto& s = world.addSystem(std::make_unique<Services>(world, AdSettings::load(world.contentDir(), dataDir), live));
  if (!dataDir.empty()) s.analytics().setDataDirectory(dataDir);
  // The video panel and toasts are widgets: only where the UI is installed.
  if (world.types().find(typeid(Canvas))) world.addSystem(std::make_unique<ServiceScreens>(world, s));
}

}  // namespace engine
