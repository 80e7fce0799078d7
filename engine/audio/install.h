#pragma once
// The audio concern's entry point: the clip loader (content/sounds/*.wav|ogg), AudioSource
// and the audio subsystem. With `openDevice` the sound card is used when there is one;
// otherwise (headless, or no card) sounds are timed but not heard.

namespace engine {

class World;

void installAudio(World& world, bool openDevice = false);

}  // namespace engine
