/*
 * Connects scenario scripts to the audio system: a sound record to query and clear, a master
 * volume to read and set, and a pause flag to read. Callbacks look the system up in the world they
 * are given.
 */
#include "audio/scenario_commands.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "audio/audio_system.h"
#include "core/world.h"
#include "scenario/extensions.h"

namespace engine {

namespace {
AudioSystem& audio(World& world) {
  AudioSystem* a = world.system<AudioSystem>();
  if (!a) throw scenario::ScriptError("audio is not installed");
  return *a;
}
}  // namespace

void addAudioScenarioCommands(scenario::Extensions& ext) {
  ext.addRecord(
      "sound", [](World& w, std::string_view clip) { return audio(w).wasPlayed(std::string(clip)); },
      [](World& w) {
        // With no audio system there is nothing to clear, so this passes quietly where the others
        // throw.
        if (AudioSystem* a = w.system<AudioSystem>()) a->markRecord();
      });
  ext.addBuiltIn("Audio.masterVolume",
                 {[](World& w) { return Value(audio(w).masterVolume()); },
                  [](World& w, const Value& v) {
                    float f = 0;
                    // NaN would slip past both range comparisons, hence the separate finiteness
                    // test.
                    if (!v.toFloat(f) || !std::isfinite(f) || f < 0 || f > 1)
                      throw scenario::ScriptError(fmt::format("Audio.masterVolume must be a number from 0 to 1, got {}", v.describe()));
                    audio(w).setMasterVolume(f);
                  }});
  ext.addBuiltIn("Audio.paused", {[](World& w) { return Value(audio(w).paused()); }, {}});
}

}  // namespace engine
