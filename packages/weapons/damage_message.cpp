#include "weapons/damage_message.h"

#include <array>

#include "scene/object.h"

namespace weapons {

int sendApplyDamage(engine::Object& target, const DamageRecord& record) {
  const std::array<engine::Value, 2> args{engine::Value(record.Damage), engine::Value(record.Owner)};
  return target.sendMessage(kApplyDamage, args);
}

DamageRecord recordFrom(int damage, const engine::Handle<engine::Object>& owner) { return {damage, owner}; }

}  // namespace weapons
