#include "presentation/damage_numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/world.h"
#include "presentation/screen_point.h"
#include "scene/object.h"

namespace ironshift {

void DamageNumbers::Show(const glm::vec3& at, float amount) {
  const engine::Text* t = label.get();
  if (!t || amount <= 0) return;
  const auto where = screenFraction(world(), at);
  if (!where || where->x < 0 || where->x > 1 || where->y < 0 || where->y > 1) return;
  if (maxShown > 0 && static_cast<int>(pops_.size()) >= maxShown) {
    if (engine::Text* oldest = pops_.front().text.get()) world().destroy(oldest->object());
    pops_.erase(pops_.begin());
  }
  engine::Object& copy = world().instantiate(t->object(), {}, glm::quat(1, 0, 0, 0), t->object().parent());
  auto* text = copy.getComponent<engine::Text>();
  auto* rect = copy.getComponent<engine::RectTransform>();
  if (!text || !rect) {
    world().destroy(copy);
    return;
  }
  text->text = std::to_string(static_cast<int>(std::lround(std::max(1.0f, amount))));
  rect->anchorMin = rect->anchorMax = *where;
  rect->anchoredPosition = {std::uniform_real_distribution<float>(-spread, spread)(rng_), 0};
  copy.setActive(true);
  pops_.push_back({text, rect, 0});
}

void DamageNumbers::onFrame() {
  const engine::Text* t = label.get();
  const float startAlpha = t ? t->color.a : 1.0f;
  const float dt = world().time().deltaTime;
  for (Pop& p : pops_) {
    p.age += dt;
    const float k = duration > 0 ? std::clamp(p.age / duration, 0.0f, 1.0f) : 1.0f;
    // Quick up, then slowing, so it reads before it fades.
    if (engine::RectTransform* r = p.rect.get()) r->anchoredPosition.y = -rise * (1.0f - (1.0f - k) * (1.0f - k));
    if (engine::Text* x = p.text.get()) x->color.a = startAlpha * (1.0f - k * k);
  }
  std::erase_if(pops_, [&](const Pop& p) {
    const bool done = !p.text || p.age >= duration;
    if (done && p.text) world().destroy(p.text->object());
    return done;
  });
}

}  // namespace ironshift
