#pragma once
// The overlay console's runner: each line is a scenario script of its own, run against the
// live world (a `wait` runs game frames before the next drawn one).

#include "window/dev_overlay.h"

namespace engine::scenario {
class Extensions;
}

namespace engine {

ConsoleRunner scenarioConsole(World& world, const scenario::Extensions& extensions);

}  // namespace engine
