/*
 * Gives scenarios an "animation" record backed by the world's AnimationSystem: one callback
 * answers whether a function's event fired, the other marks where the record starts.
 */
#include "animation/scenario_commands.h"

#include <string>

#include "animation/animation_system.h"
#include "core/world.h"
#include "scenario/extensions.h"

namespace engine {

void addAnimationScenarioCommands(scenario::Extensions& ext) {
  ext.addRecord(
      "animation",
      [](World& w, std::string_view function) {
        AnimationSystem* a = w.system<AnimationSystem>();
        // Asking without the system is a script error; marking below just does nothing.
        if (!a) throw scenario::ScriptError("animation is not installed");
        return a->eventFired(function);
      },
      [](World& w) {
        if (AnimationSystem* a = w.system<AnimationSystem>()) a->markRecord();
      });
}

}  // namespace engine
