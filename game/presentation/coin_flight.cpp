/*
 * Launch makes the coin copies and records a Flight for each; onFrame ages them, moves them by
 * their anchors and destroys them on arrival. Positions are fractions of the screen, and the
 * target is looked up anew each frame, so coins follow a counter that moves.
 */
#include "presentation/coin_flight.h"

#include <algorithm>

#include "core/world.h"
#include "presentation/screen_point.h"
#include "ui/ui_system.h"

namespace ironshift {

bool CoinFlight::targetPoint(glm::vec2& out) const {
  const auto* ui = world().system<engine::UiSystem>();
  if (!ui) return false;
  const glm::vec2 screen = ui->screenSize();
  for (const auto& t : targets) {
    const engine::Object* o = t.get();
    if (!o || !o->activeInHierarchy()) continue;
    const auto r = ui->screenRectOf(*o);
    if (!r || screen.x <= 0 || screen.y <= 0) continue;
    out = r->centre() / screen;
    return true;
  }
  return false;
}

void CoinFlight::Launch(const glm::vec3& at) {
  const engine::Object* c = coin.get();
  glm::vec2 to;
  if (!c || coins <= 0 || !targetPoint(to)) return;
  const auto from = view_.onScreen(world(), at);
  if (!from) return;
  std::uniform_real_distribution<float> scatter(-0.12f, 0.12f);
  for (int i = 0; i < coins; ++i) {
    engine::Object& copy = world().instantiate(*c, {}, glm::quat(1, 0, 0, 0), c->parent());
    auto* rect = copy.getComponent<engine::RectTransform>();
    if (!rect) {
      world().destroy(copy);
      return;
    }
    // Each coin first bursts away from the kill, then curves in to the counter.
    const glm::vec2 bend = *from + glm::vec2(scatter(rng_), scatter(rng_) - 0.1f);
    rect->anchorMin = rect->anchorMax = *from;
    rect->anchoredPosition = {0, 0};
    copy.setActive(true);
    // Later coins start with a negative age: at a stagger of 0.05 the sixth begins at -0.25 and
    // lands 0.95 s after launch. Until its age passes zero it waits at the start point.
    flights_.push_back({rect, *from, bend, -stagger * static_cast<float>(i)});
  }
}

void CoinFlight::onFrame() {
  if (flights_.empty()) return;
  glm::vec2 to;
  const bool showing = targetPoint(to);
  const float dt = world().time().deltaTime;
  for (Flight& f : flights_) {
    f.age += dt;
    engine::RectTransform* r = f.rect.get();
    if (!r || !showing) continue;
    const float k = duration > 0 ? std::clamp(f.age / duration, 0.0f, 1.0f) : 1.0f;
    const float e = k * k;  // slow out of the burst, fast into the counter
    // A quadratic curve from start to counter, pulled by the bend. Halfway through the time e is
    // 0.25, so the weights are 0.5625, 0.375 and 0.0625.
    const glm::vec2 p = (1 - e) * (1 - e) * f.from + 2 * (1 - e) * e * f.bend + e * e * to;
    r->anchorMin = r->anchorMax = p;
  }
  std::erase_if(flights_, [&](const Flight& f) {
    // If no counter is showing any more, all the flights end at once rather than hang on the
    // screen.
    const bool done = !f.rect || !showing || f.age >= duration;
    if (done && f.rect) world().destroy(f.rect->object());
    return done;
  });
}

}  // namespace ironshift
