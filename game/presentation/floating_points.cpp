#include "presentation/floating_points.h"

#include <algorithm>
#include <string>

#include "core/world.h"
#include "level/ui_manager.h"
#include "scene/object.h"

namespace ironshift {

namespace {
int levelPoints() { return UIManager::instance ? UIManager::instance->currentPoints : 0; }
}  // namespace

void FloatingPoints::onFirstFrame() { seen_ = levelPoints(); }

void FloatingPoints::launch(int gain) {
  const engine::Text* t = label.get();
  if (!t) return;
  engine::Object& copy = world().instantiate(t->object(), {}, glm::quat(1, 0, 0, 0), t->object().parent());
  auto* text = copy.getComponent<engine::Text>();
  auto* rect = copy.getComponent<engine::RectTransform>();
  if (!text || !rect) {
    world().destroy(copy);
    return;
  }
  text->text = "+" + std::to_string(gain);
  copy.setActive(true);
  pops_.push_back({text, rect, 0});
}

void FloatingPoints::onFrame() {
  const int points = levelPoints();
  if (points > seen_) launch(points - seen_);
  seen_ = points;
  const engine::Text* t = label.get();
  const float startY = t ? t->object().getComponent<engine::RectTransform>()->anchoredPosition.y : 0.0f;
  const float startAlpha = t ? t->color.a : 1.0f;
  const float dt = world().time().deltaTime;
  for (Pop& p : pops_) {
    p.age += dt;
    const float k = duration > 0 ? std::clamp(p.age / duration, 0.0f, 1.0f) : 1.0f;
    if (engine::RectTransform* r = p.rect.get()) r->anchoredPosition.y = startY - rise * k;  // up the screen
    if (engine::Text* x = p.text.get()) x->color.a = startAlpha * (1.0f - k * k);
  }
  std::erase_if(pops_, [&](const Pop& p) {
    const bool done = !p.text || p.age >= duration;
    if (done && p.text) world().destroy(p.text->object());
    return done;
  });
}

}  // namespace ironshift
