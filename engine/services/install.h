#pragma once
// The services concern's entry point: analytics, the simulated ad network (configured by
// content/settings/ads.json and dataDir/ads.json), toasts, the address opener, quit and the
// quality level, and (where the UI is installed) the screens drawn over the game: the video
// panel and toasts. `live` means a window exists: addresses really open; headless runs log
// them instead. Throws Error naming a bad settings file.

#include <filesystem>

namespace engine {

class World;

void installServices(World& world, bool live = false, const std::filesystem::path& dataDir = {});

}  // namespace engine
