#pragma once
// The robot's and the dragon's feet, and the car's body: a low trigger around them crushes
// the foot soldiers, zombies and enemy cars they run into, and startles the civilians they pass.
// The robot's blows pass over a gunner's head and its powers spare gunners, so walking through
// them is how the robot clears them. Turrets (armoured), tanks and enemy robots (fought with
// blows) are left to the other hits.

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class Trample : public engine::Component {
 public:
  float damage = 100;  // a gunner's full health in the shipped templates

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<Trample>& r) { r.field("damage", &Trample::damage); }
};

}  // namespace ironshift
