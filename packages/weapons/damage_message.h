#pragma once
// The weapons' hit message. A weapon that lands a hit sends "ApplyDamage" to the object it hit;
// whatever component there answers to that name (an enemy's damage adapter, a car's damage
// receiver) takes the record apart. Objects without a receiver ignore the hit.

#include <span>

#include "core/handle.h"
#include "reflect/value.h"

namespace engine {
class Object;
}

namespace weapons {

// What one hit carries: its damage and who fired it (may be empty).
struct DamageRecord {
  int Damage = 0;
  engine::Handle<engine::Object> Owner;
};

// The message's name, as receivers register their operation.
inline constexpr const char* kApplyDamage = "ApplyDamage";

// Sends the hit to every component of `target` that answers "ApplyDamage"; returns how many did.
int sendApplyDamage(engine::Object& target, const DamageRecord& record);

// The object that answers the hit message for a hit on `hit`: itself, or the nearest parent that
// has a receiver (body parts whose health sits on their root); null when none does.
engine::Object* receiverOf(engine::Object& hit);

// The record a receiver's operation gets back from the message's two arguments.
DamageRecord recordFrom(int damage, const engine::Handle<engine::Object>& owner);

}  // namespace weapons
