#include "player/croc_companion.h"

#include "level/game_manager.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace ironshift {

void CrocCompanion::onFrame() {
  engine::Object* body = croc.get();
  if (!body || !buttons) return;
  GameManager* gm = GameManager::instance.get();
  // Custom mode plays the dragon alone: there the croc stays away and so do its buttons.
  const bool joins = !gm || gm->mode != kCustomMode;
  if (buttons->activeSelf() != joins) buttons->setActive(joins);
  const bool shown = joins && buttons->activeInHierarchy();
  if (body->activeSelf() == shown) return;
  if (shown) {
    if (engine::Object* form = gm ? gm->activePlayer.get() : nullptr) {
      const engine::Transform& t = form->transform();
      body->transform().setPosition(t.position() + t.rotation() * offset);
      body->transform().setRotation(t.rotation());
    }
  }
  body->setActive(shown);
}

}  // namespace ironshift
