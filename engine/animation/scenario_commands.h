#pragma once
// Scenario words of the animation concern: `expect animation contains "FUNCTION"` holds when an
// animation event calling that operation fired since the last `load`.

namespace engine {

namespace scenario {
class Extensions;
}

void addAnimationScenarioCommands(scenario::Extensions& ext);

}  // namespace engine
