/*
 * Derives the canvas scale and size from the screen, and registers the canvas with the UI system
 * while it is enabled.
 */
#include "ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"
#include "ui/ui_system.h"

namespace engine {

float Canvas::scaleFor(glm::vec2 screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Expand: the smaller of the two ratios, so nothing laid out in the reference leaves the screen.
  if (screenMatchMode == ScreenMatchMode::Expand)
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Against a 1280x720 reference, a 2560x720 screen gives logs 1 and 0; a match of 0.5 blends them
  // to 0.5, a scale of about 1.41.
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * match);
}

Rect Canvas::rectFor(glm::vec2 screen) const {
  // Unusable sizes or factors give a scale of 1, which keeps these divisions off zero.
  const float s = scaleFor(screen);
  return {0, 0, screen.x / s, screen.y / s};
}

void Canvas::onEnable() {
  if (auto* ui = world().system<UiSystem>()) ui->canvasEnabled(*this);
}

void Canvas::onDisable() {
  if (auto* ui = world().system<UiSystem>()) ui->canvasDisabled(*this);
}

}  // namespace engine
