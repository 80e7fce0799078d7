#pragma once
// Small hazards that hurt the player: a sticky blast that stings every player body near it, a
// volume that kills at a touch, and a collision logger of the old finish and enemy tags.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

// A sticky blast: shows `_stickeffect` for 2 s and takes 2 health for every player collider
// within 30 of it (a body of two colliders loses 4).
class CustomStickEffect : public engine::Component {
 public:
  engine::Handle<engine::Object> _stickeffect;
  void Stickeffect();
  void Falsestick();
  static void reflect(engine::Reflector<CustomStickEffect>& r) {
    r.field("_stickeffect", &CustomStickEffect::_stickeffect);
    r.op("Stickeffect", &CustomStickEffect::Stickeffect).op("Falsestick", &CustomStickEffect::Falsestick);
  }
};

// A deadly volume: the player touching it loses 100.
class ontriggerenter : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<ontriggerenter>&) {}
};

// Logs "Levelcomplete" on hitting something tagged "finish" and "game over" on "enem".
class collision : public engine::Component {
 public:
  void onCollisionEnter(const engine::Collision& c) override;
  static void reflect(engine::Reflector<collision>&) {}
};

}  // namespace ironshift
