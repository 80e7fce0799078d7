#pragma once
// Particles that strike what they fly into: each frame, after the emitter on the same object has
// moved its particles, every particle's last step is tested against the solid colliders of the
// chosen layers (triggers never count). A particle that struck something dies there, and both
// sides hear of it by the message "OnParticleCollision": the emitter's object with the object it
// struck, the struck object with the emitter's object. Put it after the ParticleEmitter.

#include <string>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class ParticleCollision : public Component {
 public:
  static constexpr const char* kMessage = "OnParticleCollision";
  int collidesWith = -1;  // layer mask; every layer
  int hits = 0;                   // read-out: particles that have struck something

  void onFrame() override;

  static void reflect(Reflector<ParticleCollision>& r) {
    r.field("collidesWith", &ParticleCollision::collidesWith).field("hits", &ParticleCollision::hits);
  }
};

}  // namespace engine
