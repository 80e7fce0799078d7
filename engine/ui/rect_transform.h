#pragma once
// Where a widget sits inside its parent's rectangle, in canvas units (the canvas's reference
// resolution scaled to the screen). Anchors are fractions of the parent rectangle, (0,0) its
// top-left corner and (1,1) its bottom-right; y grows downwards throughout the UI.
//
// The anchor box spans anchorMin..anchorMax of the parent. The widget is that box grown by
// sizeDelta, and its pivot point (a fraction of its own size) sits at the point of the anchor
// box given by the same fraction, moved by anchoredPosition. The object's local scale (x, y)
// then grows or shrinks the rectangle about its pivot, so a scale tween pulses a button or
// closes a panel; children are laid out in the scaled rectangle.

#include <glm/vec2.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // This widget's rectangle inside `parent` (both in canvas units).
  Rect place(const Rect& parent) const;

  static void reflect(Reflector<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin);
    r.field("anchorMax", &RectTransform::anchorMax);
    r.field("pivot", &RectTransform::pivot);
    r.field("anchoredPosition", &RectTransform::anchoredPosition);
    r.field("sizeDelta", &RectTransform::sizeDelta);
  }
};

}  // namespace engine
