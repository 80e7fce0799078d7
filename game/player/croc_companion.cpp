#include "player/croc_companion.h"

#include "level/game_manager.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace ironshift {

void CrocCompanion::onFrame() {
  engine::Object* body = croc.get();
  if (!body) return;
  const bool shown = buttons && buttons->activeInHierarchy();
  if (body->activeSelf() == shown) return;
  if (shown) {
    GameManager* gm = GameManager::instance.get();
    if (engine::Object* form = gm ? gm->activePlayer.get() : nullptr) {
      const engine::Transform& t = form->transform();
      body->transform().setPosition(t.position() + t.rotation() * offset);
      body->transform().setRotation(t.rotation());
    }
  }
  body->setActive(shown);
}

}  // namespace ironshift
