/*
 * Reacts to the end of a level: pays for gift boxes, switches off enemies at the barrier and fills
 * in the win dialog. Touches arrive as trigger or collision events and both lead to one touchedBy
 * per class, so either kind of collider works. The display classes set themselves up when enabled
 * or on their first frame, and later steps come through operations called by name.
 */
#include "level/outcome_companions.h"

#include <string>

#include "core/world.h"
#include "presentation/counnter_effect.h"
#include "level/game_manager.h"
#include "level/scene_helpers.h"
#include "log/log.h"
#include "physics/collider.h"
#include "progress/progress_keys.h"
#include "progress/wallet.h"
#include "store/preference_store.h"
#include "ui/image.h"

namespace ironshift {

engine::Handle<LevelCompletedEffects> LevelCompletedEffects::instance;

void GiftCollect::onTriggerEnter(engine::Collider& other) { touchedBy(other.object()); }

void GiftCollect::onCollisionEnter(const engine::Collision& c) {
  if (c.object) touchedBy(*c.object);
}

void GiftCollect::touchedBy(const engine::Object& other) {
  // Two player colliders touching in one step would otherwise both be paid for one box.
  if (!other.compareTag("Player") || taken_) return;
  taken_ = true;
  if (gifteffect) world().instantiate(*gifteffect, transform().position(), transform().rotation());
  wallet::addGolds(world(), kGolds);
  world().destroy(object());
}

void levelcompleteenemyhide::onTriggerEnter(engine::Collider& other) { touchedBy(other.object()); }

void levelcompleteenemyhide::onCollisionEnter(const engine::Collision& c) {
  if (c.object) touchedBy(*c.object);
}

// The objects are only deactivated, not destroyed, so handles to them stay usable.
void levelcompleteenemyhide::touchedBy(engine::Object& other) {
  if (other.compareTag("Enemy") || other.compareTag("FlyingBullet")) other.setActive(false);
}

// The effect is drawn once here, so repeated calls to showEffect show the same one.
void LevelCompletedEffects::onFirstFrame() {
  hideAll();
  ran = world().random().range(0, static_cast<int>(GoodEffect.size()));
}

void LevelCompletedEffects::showEffect() {
  engine::log::info("Random {}", ran);
  if (ran >= 0) setActiveAt(GoodEffect, static_cast<size_t>(ran), true);
}

void LevelCompletedEffects::ShowCompleteEffect() { setActive(LevelCompleted, true); }

void LevelCompletedEffects::hideAll() {
  setActiveAll(GoodEffect, false);
  setActive(LevelCompleted, false);
}

// Shows the level number at once and starts the count 2 s later. With levelNo 4 the text reads 5,
// and the counter is then started with 6.
void LevelUp::onEnable() {
  invoke("showLevelUp", 2.0f);
  levelno = (GameManager::instance ? GameManager::instance->levelNo : 0) + 1;
  setText(leveluptext, std::to_string(levelno));
}

void LevelUp::showLevelUp() {
  setActive(levelup, true);
  // The counter is optional: without the component the text simply keeps the current number.
  if (leveluptext) {
    if (auto* counter = leveluptext->object().getComponent<CounnterEffect>()) counter->StartCounnterEffect(levelno + 1);
  }
  setText(leveluptext, std::to_string(levelno));
}

// Levels share pictures two apart: 0 and 2 use picture 0, 5 and 7 use picture 3. From 8 on,
// `picture` stays -1 and the image keeps the sprite it had, as it does when the list is too short.
void TotalKilledImages::onFirstFrame() {
  levelvalue = world().prefs().getInt(keys::kLevel, 0);
  int picture = -1;
  switch (levelvalue) {
    case 0: case 2: picture = 0; break;
    case 1: case 3: picture = 1; break;
    case 4: case 6: picture = 2; break;
    case 5: case 7: picture = 3; break;
    default: break;
  }
  auto* image = getComponent<engine::Image>();
  if (image && picture >= 0 && static_cast<size_t>(picture) < totalKilled.size())
    image->sprite = totalKilled[static_cast<size_t>(picture)];
}

}  // namespace ironshift
