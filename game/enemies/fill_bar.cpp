#include "enemies/fill_bar.h"

#include <algorithm>

#include "ui/image.h"
#include "ui/slider.h"

namespace ironshift {

float FillBar::fraction() const {
  if (image) return image->fillAmount;
  if (slider && slider->maxValue > slider->minValue)
    return std::clamp((slider->value() - slider->minValue) / (slider->maxValue - slider->minValue), 0.0f, 1.0f);
  return 1.0f;
}

void FillBar::onAfterFrame() {
  if (!bar) return;
  const float f = fraction();
  engine::Transform& t = bar->transform();
  // Shrinks towards the left end: the part is `width` long when full.
  t.setLocalScale({std::max(f, 0.001f), 1, 1});
  glm::vec3 p = t.localPosition();
  p.x = -width * 0.5f * (1.0f - f);
  t.setLocalPosition(p);
}

}  // namespace ironshift
