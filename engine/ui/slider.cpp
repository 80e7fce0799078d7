/*
 * Keeps a number within a range and moves the anchors of two optional rectangles to match it.
 * Drags go through setValue, which stores by way of setValueWithoutNotify and then runs the
 * callbacks. A reflected write does the same once the slider is awake; before that it is stored
 * raw and onWake settles it.
 */
#include "ui/slider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "log/log.h"
#include "reflect/type_info.h"
#include "scene/object.h"

namespace engine {

float Slider::clampValue(float v) const {
  // The ends may be given in reverse, but std::clamp needs them in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v) {
  const float before = value_;
  setValueWithoutNotify(v);
  // Compared after clamping, so dragging past an end runs no callbacks.
  if (value_ != before) onValueChanged.invoke(object(), value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::updateVisuals() {
  const float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = n;
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin.x = n;
    h->anchorMax.x = n;
  }
}

void Slider::onWake() {
  // Data set the fields in any order; the value is settled once they are all there.
  setValueWithoutNotify(value_);
  for (const auto& p : onValueChanged.check(object())) log::error("{}: Slider.onValueChanged {}", object().path(), p);
}

void Slider::dragTo(const PointerEvent& e) {
  if (!interactable || e.targetRect.width <= 0) return;
  const float n = std::clamp((e.position.x - e.targetRect.x) / e.targetRect.width, 0.0f, 1.0f);
  // With a range of 10 to 20 and a rectangle at x 100, 200 wide, a press at x 150 gives n 0.25 and
  // the value 12.5, or 13 with wholeNumbers.
  setValue(minValue + n * (maxValue - minValue));
}

void Slider::onPointerDown(const PointerEvent& e) { dragTo(e); }
void Slider::onPointerMove(const PointerEvent& e) { dragTo(e); }

void Slider::refineType(TypeInfo& type) {
  for (auto& f : type.fields) {
    if (f.name != "value") continue;
    f.set = [](Component& c, const Value& v, std::string& err) {
      float x = 0;
      if (!v.toFloat(x)) {
        err = fmt::format("expected float, got {}", v.describe());
        return false;
      }
      auto& s = static_cast<Slider&>(c);
      if (s.internal().woken) s.setValue(x);
      else s.value_ = x;
      return true;
    };
  }
}

}  // namespace engine
