#pragma once
// The rotating health pickup: the player who touches it stores one health pack.

#include <memory>

#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace ironshift {

class PowerUpRotation : public engine::Component {
 public:
  float rotationSpeed = 99;  // degrees per second about its own z axis
  bool pickup = false;       // taken; a second touch in the same step pays nothing
  std::shared_ptr<engine::Template> pickupparticle;

  void SetRotationSpeed(float speed) { rotationSpeed = speed; }

  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& c) override;

  static void reflect(engine::Reflector<PowerUpRotation>& r) {
    r.field("rotationSpeed", &PowerUpRotation::rotationSpeed)
        .field("pickup", &PowerUpRotation::pickup)
        .field("pickupparticle", &PowerUpRotation::pickupparticle);
    r.op("SetRotationSpeed", &PowerUpRotation::SetRotationSpeed);
  }

 private:
  void touchedBy(const engine::Object& other);
};

}  // namespace ironshift
