#pragma once
// Gathers the scenario words each installed engine concern adds (`click`, `press`, `axis`,
// `expect sound contains`, ...) into one set for the interpreter.

namespace engine::scenario {
class Extensions;
}

namespace ironshift {

void addScenarioWords(engine::scenario::Extensions& ext);

}  // namespace ironshift
