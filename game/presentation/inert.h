#pragma once
// Components that scenes and effect templates carry without behaviour in the running game:
// they keep their values for the tools that read them.

#include <glm/vec4.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

// Remembers the particle scale its effect was made for (no visible effect of its own).
class EffectsParticleSystemScaler : public engine::Component {
 public:
  float particlesScale = 1;
  float oldScale = 0;
  void onFirstFrame() override { oldScale = particlesScale; }
  static void reflect(engine::Reflector<EffectsParticleSystemScaler>& r) {
    r.field("particlesScale", &EffectsParticleSystemScaler::particlesScale)
        .field("oldScale", &EffectsParticleSystemScaler::oldScale);
  }
};

// A marker sphere for level editing: its colour and radius; nothing is drawn in the game.
class DrawGizmos : public engine::Component {
 public:
  glm::vec4 color{0, 1, 0, 1};
  float size = 1;
  static void reflect(engine::Reflector<DrawGizmos>& r) {
    r.field("color", &DrawGizmos::color).field("size", &DrawGizmos::size);
  }
};

// Left on old spawner and slow-motion objects; they do nothing.
class ObjectSpawner : public engine::Component {
 public:
  static void reflect(engine::Reflector<ObjectSpawner>&) {}
};
class SlomoEffect : public engine::Component {
 public:
  static void reflect(engine::Reflector<SlomoEffect>&) {}
};

}  // namespace ironshift
