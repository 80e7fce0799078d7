#pragma once
// A slider: a value between minValue and maxValue (whole numbers if asked), set by dragging
// along its rectangle (left = min, right = max) or by code and scripts. Every change of the
// value runs onValueChanged with the new value; the fill and handle rectangles follow it.

#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/pointer.h"
#include "ui/rect_transform.h"
#include "ui/ui_event.h"

namespace engine {

struct TypeInfo;

class Slider : public Component, public PointerTarget {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  UiEvent onValueChanged;
  Handle<RectTransform> fillRect;    // stretched from the left to the value
  Handle<RectTransform> handleRect;  // placed at the value

  float value() const { return value_; }
  // Clamps (and rounds), then runs onValueChanged if the value changed.
  void setValue(float v);
  // The same without the callbacks (restoring saved settings).
  void setValueWithoutNotify(float v);
  // The value as a fraction of the range.
  float normalizedValue() const;

  void onWake() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerMove(const PointerEvent& e) override;

  static void reflect(Reflector<Slider>& r) {
    r.field("minValue", &Slider::minValue);
    r.field("maxValue", &Slider::maxValue);
    r.field("wholeNumbers", &Slider::wholeNumbers);
    r.field("interactable", &Slider::interactable);
    r.field("value", &Slider::value_);
    r.field("onValueChanged", &Slider::onValueChanged);
    r.field("fillRect", &Slider::fillRect);
    r.field("handleRect", &Slider::handleRect);
  }
  // Makes the reflected "value" go through setValue once the slider is live, so scripts and
  // data see the same clamping and callbacks as code.
  static void refineType(TypeInfo& type);

 private:
  float clampValue(float v) const;
  void dragTo(const PointerEvent& e);
  void updateVisuals();
  float value_ = 0.0f;
};

}  // namespace engine
