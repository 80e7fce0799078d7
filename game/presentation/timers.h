#pragma once
// Timers that remove the effects and leftovers they sit on.

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {
class Collider;
}

namespace ironshift {

// Destroys its object `time` seconds after its first frame.
class DestroyAfterSpecificTime : public engine::Component {
 public:
  float time = 0;
  void onFirstFrame() override;
  static void reflect(engine::Reflector<DestroyAfterSpecificTime>& r) {
    r.field("time", &DestroyAfterSpecificTime::time);
  }
};

// Destroys its object `destroyTime` seconds after it is enabled.
class DestroyDelayed : public engine::Component {
 public:
  float destroyTime = 0;
  void onEnable() override;
  static void reflect(engine::Reflector<DestroyDelayed>& r) { r.field("destroyTime", &DestroyDelayed::destroyTime); }
};

// Destroys its object `timer` seconds after its first frame.
class DestroyTimer : public engine::Component {
 public:
  float timer = 0;
  void onFirstFrame() override;
  static void reflect(engine::Reflector<DestroyTimer>& r) { r.field("timer", &DestroyTimer::timer); }
};

// A spark or ember that burns out after `time` seconds, or at once when it touches any
// trigger, stinging the player by 1 when that trigger is the player's.
class DestroyParticle : public engine::Component {
 public:
  float time = 3;
  void onFirstFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void Destroy_Particle();
  static void reflect(engine::Reflector<DestroyParticle>& r) {
    r.field("time", &DestroyParticle::time);
    r.op("Destroy_Particle", &DestroyParticle::Destroy_Particle);
  }
};

}  // namespace ironshift
