#pragma once
// Audio's words in scenario scripts: `expect sound contains/lacks "CLIP"` (a clip of that name,
// or that path under content/, was started since the last `load`) and the built-in
// Audio.masterVolume (read and set).

namespace engine::scenario {
class Extensions;
}

namespace engine {

void addAudioScenarioCommands(scenario::Extensions& ext);

}  // namespace engine
