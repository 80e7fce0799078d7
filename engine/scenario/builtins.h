#pragma once
// The interpreter's own built-in values (`Time.timeScale`, `Time.time`, `Time.frameCount`);
// others come from extensions.

#include <string_view>

#include "scenario/extensions.h"

namespace engine::scenario {

// The built-in of that name, the interpreter's own first, then the extensions'; null if none.
const BuiltIn* findBuiltIn(std::string_view name, const Extensions& ext);

}  // namespace engine::scenario
