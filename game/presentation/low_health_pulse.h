#pragma once
// The screen's edge that beats red while the player's health is low: an image shown only
// while the level's health is above 0 and under `threshold`, its alpha pulsing on game time
// (it holds still in the pause).

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/image.h"

namespace ironshift {

class LowHealthPulse : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  float threshold = 30;  // health below which it beats
  float period = 0.8f;   // seconds of one beat
  float minAlpha = 0.15f;
  float maxAlpha = 0.6f;

  // The alpha of the beat at game time `t`.
  float alphaAt(double t) const;

  void onFrame() override;

  static void reflect(engine::Reflector<LowHealthPulse>& r) {
    r.field("image", &LowHealthPulse::image)
        .field("threshold", &LowHealthPulse::threshold)
        .field("period", &LowHealthPulse::period)
        .field("minAlpha", &LowHealthPulse::minAlpha)
        .field("maxAlpha", &LowHealthPulse::maxAlpha);
  }
};

}  // namespace ironshift
