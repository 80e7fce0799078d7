/*
 * Decides on the first frame whether to ask for consent or go straight on. Both answers close the
 * dialog and load the same next scene; only Yes stores the acceptance first.
 */
#include "frontend/consent_script.h"

#include "core/world.h"
#include "frontend/menu_platform.h"
#include "level/scene_helpers.h"
#include "progress/progress_keys.h"
#include "services/services.h"
#include "store/preference_store.h"

namespace ironshift {

void ConsentScript::onFirstFrame() {
  if (auto* services = world().system<engine::Services>()) services->analytics().initialize();
  if (engine::Object* first = object().child(0)) dialog = first;
  // Despite the key's name, 1 means already accepted. No() then serves as the plain way onward,
  // since it stores nothing.
  if (world().prefs().getInt(keys::kIsFirstTime, 0) == 0)
    setActive(dialog, true);
  else
    No();
}

void ConsentScript::Yes() {
  world().prefs().setInt(keys::kIsFirstTime, 1);
  setActive(dialog, false);
  menu::loadScene(world(), nextSceneIndex);
}

void ConsentScript::No() {
  setActive(dialog, false);
  menu::loadScene(world(), nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() { menu::openAddress(world(), PrivacyPolicyLink); }
void ConsentScript::openTermPolicy() { menu::openAddress(world(), TermConditionsLink); }

}  // namespace ironshift
