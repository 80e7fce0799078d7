#pragma once
// What the UI asks the renderer to draw this frame, in order (later items on top): canvases by
// sort order, widgets in scene order within a canvas. Positions are screen pixels, y down.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/handle.h"
#include "ui/rect.h"
#include "ui/sprite.h"
#include "ui/text_layout.h"

namespace engine {

class Component;

struct DrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  Handle<Component> widget;
  Rect rect;                       // the widget's whole rectangle
  glm::vec4 color{1.0f};           // tint (the button state is already applied)
  // Images: the sprite (null: a plain colour rectangle) and the visible part as a triangle
  // fan from its first vertex; the sprite's texture coordinates follow from `rect`.
  std::shared_ptr<Sprite> sprite;
  std::vector<glm::vec2> polygon;
  // Images: rounded corners and a border ring in screen pixels, cut from the whole rectangle.
  float cornerRadius = 0.0f;
  float borderWidth = 0.0f;
  glm::vec4 borderColor{0.0f};
  // Texts and icons: the laid-out lines.
  TextLayout text;
};

}  // namespace engine
