#pragma once
// The root of a UI: a screen-space canvas whose widgets are laid out in canvas units. With
// "scale with screen size" one canvas unit is the screen scaled from the reference resolution,
// matching the width (0), the height (1) or a blend (as common game engines do, in log space so
// that doubling one side and halving the other cancels out), or "expand": the whole reference
// rectangle fits on the screen, and the longer side gets the extra room. Canvases draw by sort order
// (higher on top; ties in scene order, later on top).

#include <glm/vec2.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/rect.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
// How "scale with screen size" meets a screen of another shape.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

class Canvas : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // for constant pixel size
  int sortOrder = 0;

  // Screen pixels per canvas unit on a screen of `screen` pixels.
  float scaleFor(glm::vec2 screen) const;
  // The canvas's own rectangle in canvas units.
  Rect rectFor(glm::vec2 screen) const;

  // The UI system keeps the enabled canvases, so finding them walks no tree.
  void onEnable() override;
  void onDisable() override;

  static void reflect(Reflector<Canvas>& r) {
    r.field("scaleMode", &Canvas::scaleMode);
    r.field("referenceResolution", &Canvas::referenceResolution);
    r.field("screenMatchMode", &Canvas::screenMatchMode);
    r.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.field("scaleFactor", &Canvas::scaleFactor);
    r.field("sortOrder", &Canvas::sortOrder);
  }
};

}  // namespace engine
