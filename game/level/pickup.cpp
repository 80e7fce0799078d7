/*
 * Keeps a running cash total in the preference store and mirrors it on a text label. The first
 * frame finds the label and the house by tag and hides the house; a collision with an object
 * tagged "pickup" then adds to the stored total and shows the house.
 */
#include "level/pickup.h"

#include <string>

#include "core/world.h"
#include "level/scene_helpers.h"
#include "log/log.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<engine::Object> pickup::house;

void pickup::onFirstFrame() {
  engine::Object* score = world().findWithTag("score");
  cashText = score ? score->getComponent<engine::Text>() : nullptr;
  setText(cashText, std::to_string(world().prefs().getInt(keys::kTotalCash, 0)));
  // The handle is shared, so the instance whose first frame runs last decides what it holds.
  house = world().findWithTag("home");
  setActive(house, false);
}

void pickup::onCollisionEnter(const engine::Collision& c) {
  if (!c.object || !c.object->compareTag("pickup")) return;
  engine::log::info("Pickup");
  const int cash = addToInt(world().prefs(), keys::kTotalCash, kCashPerPickup);
  setText(cashText, std::to_string(cash));
  setActive(house, true);
}

void pickup::Pick() {
  world().destroy(object());
  engine::log::info("PAssenger");
}

}  // namespace ironshift
