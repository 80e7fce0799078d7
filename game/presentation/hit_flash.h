#pragma once
// Shows each hit an enemy takes, whatever weapon dealt it: it watches the health the enemy's
// own component keeps (`health`, "Type.field" of a component on this object), and on each
// drop its renderers glow `flashColour` for `flashTime` seconds, the amount floats up over it
// (the HUD's DamageNumbers) and, when the drop ends its health, coins fly from it to the
// counter (the HUD's CoinFlight). Play reads nothing of it.
//
// The glow swaps each renderer's materials for lit copies and puts back only the entries
// that still hold them, so a look the game set meanwhile (a burnt wreck) stays.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "model/material.h"
#include "model/renderer.h"
#include "presentation/coin_flight.h"
#include "presentation/damage_numbers.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {
struct FieldInfo;
}

namespace ironshift {

class HitFlash : public engine::Component {
 public:
  std::string health;
  float flashTime = 0.1f;
  glm::vec3 flashColour{1.0f, 0.92f, 0.85f};
  float numberHeight = 1.0f;  // metres above the top of its renderers the numbers start

  bool flashing() const { return flashLeft_ > 0; }
  int hits() const { return hits_; }

  void onFirstFrame() override;
  void onFrame() override;
  void onDisable() override;

  static void reflect(engine::Reflector<HitFlash>& r) {
    r.field("health", &HitFlash::health)
        .field("flashTime", &HitFlash::flashTime)
        .field("flashColour", &HitFlash::flashColour)
        .field("numberHeight", &HitFlash::numberHeight);
    r.op("flashing", &HitFlash::flashing).op("hits", &HitFlash::hits);
  }

 private:
  struct Part {
    engine::Handle<engine::Renderer> renderer;
    std::vector<std::shared_ptr<engine::Material>> normal, lit;
  };
  bool readHealth(float& out) const;
  void hit(float amount, bool killed);
  void light();
  void unlight();
  // The middle and the top of what it draws, in the world.
  void bounds(glm::vec3& centre, float& top) const;

  engine::Handle<engine::Component> keeper_;
  const engine::FieldInfo* field_ = nullptr;
  float last_ = 0;
  bool known_ = false;
  float flashLeft_ = 0;
  int hits_ = 0;
  std::vector<Part> parts_;
  engine::Handle<DamageNumbers> numbers_;
  engine::Handle<CoinFlight> coins_;
};

}  // namespace ironshift
