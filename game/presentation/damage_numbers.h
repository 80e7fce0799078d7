#pragma once
// Damage that floats up over what was hit: each hit shows a copy of `label` (an inactive text
// on a panel that fills the HUD) at the screen point of the hit, which rises by `rise` canvas
// units and fades over `duration` seconds of game time, then goes. At most `maxShown` are up
// at once; a new one takes the oldest one's place. Each starts up to `spread` canvas units to
// either side, so quick hits on one enemy do not print over each other (its own random
// numbers, never the game's).

#include <random>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "presentation/rising_labels.h"
#include "presentation/screen_point.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/text.h"

namespace ironshift {

class DamageNumbers : public engine::Component {
 public:
  engine::Handle<engine::Text> label;
  float rise = 48;
  float duration = 0.8f;
  int maxShown = 12;
  float spread = 36;

  // Shows `amount` over the world point `at`; nothing when that point is off the game's view.
  void Show(const glm::vec3& at, float amount);
  int shown() const { return pops_.count(); }

  void onFrame() override;

  static void reflect(engine::Reflector<DamageNumbers>& r) {
    r.field("label", &DamageNumbers::label)
        .field("rise", &DamageNumbers::rise)
        .field("duration", &DamageNumbers::duration)
        .field("maxShown", &DamageNumbers::maxShown)
        .field("spread", &DamageNumbers::spread);
    r.op("shown", &DamageNumbers::shown);
  }

 private:
  RisingLabels pops_;
  std::minstd_rand rng_{9157};
  GameViewOfFrame view_;
};

}  // namespace ironshift
