#pragma once
// Freezes the game when a player form falls out of the world (below height -40); the level
// does not end.

#include "core/world.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/transform.h"

namespace ironshift {

class PlayerFall : public engine::Component {
 public:
  static constexpr float kFloor = -40.0f;

  void onFrame() override {
    if (transform().position().y < kFloor) world().time().timeScale = 0;
  }

  static void reflect(engine::Reflector<PlayerFall>&) {}
};

}  // namespace ironshift
