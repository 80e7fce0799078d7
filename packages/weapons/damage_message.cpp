/*
 * Turns a hit into the message's two arguments and back; the order in sendApplyDamage and
 * recordFrom must agree, damage first, then owner.
 */
#include "weapons/damage_message.h"

#include <array>

#include "reflect/type_info.h"
#include "scene/component.h"
#include "scene/object.h"

namespace weapons {

int sendApplyDamage(engine::Object& target, const DamageRecord& record) {
  const std::array<engine::Value, 2> args{engine::Value(record.Damage), engine::Value(record.Owner)};
  return target.sendMessage(kApplyDamage, args);
}

engine::Object* receiverOf(engine::Object& hit) {
  // Starts at the hit object itself, so its own receiver wins over a parent's.
  for (engine::Object* o = &hit; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->type().hasOp(kApplyDamage)) return o;
  return nullptr;
}

DamageRecord recordFrom(int damage, const engine::Handle<engine::Object>& owner) { return {damage, owner}; }

}  // namespace weapons
