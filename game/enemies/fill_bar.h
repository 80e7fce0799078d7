#pragma once
// A health bar drawn in the world: it stretches its bar part along x to the fill of an image
// (or the value of a slider), so an enemy's bar shows over its head without a screen canvas.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/image.h"
#include "ui/slider.h"

namespace ironshift {

class FillBar : public engine::Component {
 public:
  engine::Handle<engine::Image> image;    // its fill amount, when set
  engine::Handle<engine::Slider> slider;  // else its value over its range
  engine::Handle<engine::Object> bar;     // the part stretched, anchored at its left end
  float width = 2;                        // the bar's length when full

  // The fill now shown, 0–1.
  float fraction() const;

  void onAfterFrame() override;

  static void reflect(engine::Reflector<FillBar>& r) {
    r.field("image", &FillBar::image)
        .field("slider", &FillBar::slider)
        .field("bar", &FillBar::bar)
        .field("width", &FillBar::width);
  }
};

}  // namespace ironshift
