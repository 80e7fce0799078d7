#pragma once
// The weapons' "ApplyDamage" hit message (integer damage and the owner that fired) passed on
// to an enemy's health entry point. Each enemy kind registers its own relay under its own
// name; they differ only in the health component they reach.

#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"

namespace ironshift {

template <class Health>
class DamageRelay : public engine::Component {
 public:
  engine::Handle<Health> enmy;  // the health component the hits go to
  int HP = 0;                   // the last hit's damage

  void ApplyDamage(int damage, engine::Handle<engine::Object> /*owner*/) {
    HP = damage;
    if (Health* h = health()) h->ReduceEnemyHealth(static_cast<float>(damage));
  }

 protected:
  // Where the health sits: the scene's `enmy` unless a relay knows better.
  virtual Health* health() { return enmy.get(); }

  // Fields and the message of a relay type `Self`; `healthField` names `enmy` in scene data,
  // null for a relay whose health is found without one.
  template <class Self>
  static void reflectRelay(engine::Reflector<Self>& r, const char* healthField = "enmy") {
    if (healthField) r.field(healthField, [](auto& self) -> auto& { return self.enmy; });
    r.field("HP", [](auto& self) -> auto& { return self.HP; });
    r.op("ApplyDamage", &Self::ApplyDamage);
  }
};

}  // namespace ironshift
