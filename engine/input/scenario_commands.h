#pragma once
// Input's words in scenario scripts: `press NAME` / `release NAME` (a key when NAME is a key
// name such as Escape or Space, otherwise a virtual button) and `axis NAME = V` (holds the axis
// at V until changed; `= none` lets go).

namespace engine::scenario {
class Extensions;
}

namespace engine {

void addInputScenarioCommands(scenario::Extensions& ext);

}  // namespace engine
