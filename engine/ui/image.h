#pragma once
// An image widget: a sprite (or a plain colour rectangle without one) tinted by its colour,
// optionally filled only in part (health bars, cooldown dials). A panel is an image used as a
// background: its corners may be rounded and its edge drawn as a soft border.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "reflect/field_rules.h"
#include "ui/graphic.h"
#include "ui/rect.h"
#include "ui/sprite.h"
#include "ui/unit_float.h"

namespace engine {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  FillMethod fillMethod = FillMethod::None;
  UnitFloat fillAmount = 1.0f;  // clamped to 0–1 whoever writes it
  // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Rounded corners and a border, in canvas units (0: square corners, no border).
  float cornerRadius = 0.0f;
  float borderWidth = 0.0f;
  glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 0.35f};

  static void reflect(Reflector<Image>& r) {
    r.base<Graphic>();
    r.field("sprite", &Image::sprite);
    r.field("fillMethod", &Image::fillMethod);
    r.field("fillAmount", &Image::fillAmount);
    r.field("fillOrigin", &Image::fillOrigin);
    r.field("fillClockwise", &Image::fillClockwise);
    r.field("cornerRadius", &Image::cornerRadius, negativeProblem);
    r.field("borderWidth", &Image::borderWidth, negativeProblem);
    r.field("borderColor", &Image::borderColor);
  }
};

// The visible part of an image of rectangle `r` as a polygon drawn as a triangle fan from its
// first vertex (for radial fills that vertex is the centre). Empty when nothing shows.
std::vector<glm::vec2> fillPolygon(const Rect& r, FillMethod method, float amount, int origin, bool clockwise);

}  // namespace engine
