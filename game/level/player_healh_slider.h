/*
 * Shows a health number on a slider, first the configured value and then whatever SetHealth is
 * given.
 */
#pragma once
// A health display on a slider.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/slider.h"

namespace ironshift {

class PlayerHealhSlider : public engine::Component {
 public:
  // Value shown on the first frame. SetHealth does not write it back, so it does not follow later
  // changes.
  float healthValue = 0;
  engine::Handle<engine::Slider> healthSlider;

  void SetHealth(float health) {
    if (healthSlider) healthSlider->setValue(health);
  }
  void onFirstFrame() override { SetHealth(healthValue); }

  static void reflect(engine::Reflector<PlayerHealhSlider>& r) {
    r.field("healthValue", &PlayerHealhSlider::healthValue).field("healthSlider", &PlayerHealhSlider::healthSlider);
    r.op("SetHealth", &PlayerHealhSlider::SetHealth);
  }
};

}  // namespace ironshift
