/*
 * Watches the level's point total each frame and floats up the difference as a "+N" label.
 */
#include "presentation/floating_points.h"

#include <string>

#include "core/world.h"
#include "level/ui_manager.h"
#include "scene/object.h"

namespace ironshift {

namespace {
int levelPoints() { return UIManager::instance ? UIManager::instance->currentPoints : 0; }
}  // namespace

// Points already held at the start are not shown as a gain.
void FloatingPoints::onFirstFrame() { seen_ = levelPoints(); }

void FloatingPoints::onFrame() {
  const engine::Text* t = label.get();
  const int points = levelPoints();
  if (points > seen_ && t) pops_.launch(world(), *t, "+" + std::to_string(points - seen_));
  // Taken on a fall too: going from 50 to 0 and then to 10 shows "+10".
  seen_ = points;
  const float startY = t ? t->object().getComponent<engine::RectTransform>()->anchoredPosition.y : 0.0f;
  const float startAlpha = t ? t->color.a : 1.0f;
  pops_.update(world(), world().time().deltaTime, duration, startAlpha,
               [&](engine::RectTransform& r, float k) { r.anchoredPosition.y = startY - rise * k; });  // up the screen
}

}  // namespace ironshift
