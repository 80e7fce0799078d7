#pragma once
// A text widget: words wrapped to its rectangle and aligned in it, set in a TrueType font
// (DejaVu unless another file is named; a file under content/fonts/ wins over the system one).
// Labels do not receive touches unless asked to, so a label over a button never blocks it.

#include <string>

#include "reflect/field_rules.h"
#include "ui/graphic.h"
#include "ui/type_scale.h"

namespace engine {

// Where the lines sit in the rectangle: rows upper/middle/lower, columns left/centre/right.
enum class TextAlignment {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  Text() {
    raycastTarget = false;
    color = {0.2f, 0.2f, 0.2f, 1.0f};
  }

  std::string text;
  int fontSize = TypeScale::body;  // in canvas units, one of the type scale's sizes
  std::string font = "DejaVuSans.ttf";
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;

  static void reflect(Reflector<Text>& r) {
    r.base<Graphic>();
    r.field("text", &Text::text);
    r.field("fontSize", &Text::fontSize);
    r.field("font", &Text::font, assetPathProblem);
    r.field("alignment", &Text::alignment);
    r.field("wrap", &Text::wrap);
  }
};

}  // namespace engine
