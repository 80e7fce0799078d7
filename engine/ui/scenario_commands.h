#pragma once
// The UI's words in scenario scripts: `click REF`, and the built-ins Screen.width and
// Screen.height (read and set, to try other screen sizes).

namespace engine::scenario {
class Extensions;
}

namespace engine {

void addUiScenarioCommands(scenario::Extensions& ext);

}  // namespace engine
