#pragma once
// Copies of a HUD label that rise and fade on game time, then go: the points gained beside
// the counter, the damage over an enemy.

#include <functional>
#include <string>
#include <vector>

#include "core/handle.h"
#include "ui/rect_transform.h"
#include "ui/text.h"

namespace engine {
class World;
}

namespace ironshift {

class RisingLabels {
 public:
  // An active copy of `label` beside it, saying `text`; null when the label has no rectangle.
  engine::RectTransform* launch(engine::World& world, const engine::Text& label, const std::string& text);
  // Ages each by `dt`: `place` moves it for the fraction `k` (0–1) of `duration` gone, its
  // alpha falls from `startAlpha` to 0, and at the end it goes.
  void update(engine::World& world, float dt, float duration, float startAlpha,
              const std::function<void(engine::RectTransform&, float k)>& place);
  // Ends the oldest at once.
  void dropOldest(engine::World& world);
  int count() const { return static_cast<int>(labels_.size()); }

 private:
  struct Label {
    engine::Handle<engine::Text> text;
    engine::Handle<engine::RectTransform> rect;
    float age = 0;
  };
  std::vector<Label> labels_;
};

}  // namespace ironshift
