/*
 * Turns a hit in the world into a number on the HUD: Show places and queues it, and onFrame moves
 * and fades those still up.
 */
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
  const auto where = view_.onScreen(world(), at);
  if (!where) return;
  // Room is made before the launch, so a new number does not push the count past maxShown; 0 or
  // less lifts the cap.
  if (maxShown > 0 && pops_.count() >= maxShown) pops_.dropOldest(world());
  const long shown = std::lround(std::max(1.0f, amount));
  if (engine::RectTransform* r = pops_.launch(world(), *t, std::to_string(shown))) {
    r->anchorMin = r->anchorMax = *where;
    r->anchoredPosition = {std::uniform_real_distribution<float>(-spread, spread)(rng_), 0};
  }
}

void DamageNumbers::onFrame() {
  const engine::Text* t = label.get();
  // Quick up, then slowing, so it reads before it fades.
  pops_.update(world(), world().time().deltaTime, duration, t ? t->color.a : 1.0f, [&](engine::RectTransform& r, float k) {
    // At k 0.5 a rise of 48 has already covered 36.
    r.anchoredPosition.y = -rise * (1.0f - (1.0f - k) * (1.0f - k));
  });
}

}  // namespace ironshift
