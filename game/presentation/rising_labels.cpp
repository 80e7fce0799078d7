/*
 * Keeps a list of label copies, oldest first. launch appends, update ages them and removes the
 * finished ones, and dropOldest takes the front; callers move the copies through the place
 * callback.
 */
#include "presentation/rising_labels.h"

#include <algorithm>

#include "core/world.h"
#include "scene/object.h"

namespace ironshift {

engine::RectTransform* RisingLabels::launch(engine::World& world, const engine::Text& label, const std::string& text) {
  engine::Object& copy = world.instantiate(label.object(), {}, glm::quat(1, 0, 0, 0), label.object().parent());
  auto* t = copy.getComponent<engine::Text>();
  auto* rect = copy.getComponent<engine::RectTransform>();
  if (!t || !rect) {
    world.destroy(copy);
    return nullptr;
  }
  t->text = text;
  // The copied label may be inactive, so the copy is switched on here, after its text is set.
  copy.setActive(true);
  labels_.push_back({t, rect, 0});
  return rect;
}

void RisingLabels::update(engine::World& world, float dt, float duration, float startAlpha,
                          const std::function<void(engine::RectTransform&, float)>& place) {
  for (Label& l : labels_) {
    l.age += dt;
    const float k = duration > 0 ? std::clamp(l.age / duration, 0.0f, 1.0f) : 1.0f;
    if (engine::RectTransform* r = l.rect.get()) place(*r, k);
    // Fades slowly at first: at half the duration 75% of startAlpha is left.
    if (engine::Text* x = l.text.get()) x->color.a = startAlpha * (1.0f - k * k);
  }
  std::erase_if(labels_, [&](const Label& l) {
    // Also drops entries whose text was destroyed elsewhere, so they stop counting.
    const bool done = !l.text || l.age >= duration;
    if (done && l.text) world.destroy(l.text->object());
    return done;
  });
}

void RisingLabels::dropOldest(engine::World& world) {
  if (labels_.empty()) return;
  if (engine::Text* t = labels_.front().text.get()) world.destroy(t->object());
  labels_.erase(labels_.begin());
}

}  // namespace ironshift
