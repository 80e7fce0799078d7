#pragma once
// The services' words in scenario scripts: `ads {JSON}` (the ad network answers by these
// settings, in the form of ads.json, over what it had), `expect analytics contains/lacks
// "NAME"` (a progression event of that name since the last `load`), and the built-ins
// Internet.reachable (read and set: the ad network's connection), Quality.level (read and set)
// and Application.quitRequested (read).

namespace engine::scenario {
class Extensions;
}

namespace engine {

void addServicesScenarioCommands(scenario::Extensions& ext);

}  // namespace engine
