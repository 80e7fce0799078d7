/*
 * One component slides a material's texture offset every frame; the other picks a random texture
 * index whenever it is enabled and remembers its picks between calls.
 */
#include "presentation/texture_swaps.h"

#include <algorithm>

#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"

namespace ironshift {

void pani::onFirstFrame() { rend_ = getComponent<engine::Renderer>(); }

void pani::onFrame() {
  if (!rend_) return;
  if (engine::Material* m = rend_->material()) {
    // Computed from total time, not accumulated: at 4 seconds and speed 0.5 the offset is -2.
    m->textureOffset = {0.0f, -static_cast<float>(world().time().time) * scrollSpeed};
  }
}

void SpriteChanger::onEnable() { SelectRandomEffect(); }

void SpriteChanger::SelectRandomEffect() {
  const int count = static_cast<int>(sprites.size());
  // With fewer than two no draw can differ from the last one: the list would never yield.
  if (count < 2) {
    engine::log::error("SpriteChanger on {}: needs at least two textures, has {}", object().path(), count);
    return;
  }
  auto used = [&](int a) { return std::find(previous_.begin(), previous_.end(), a) != previous_.end(); };
  int a = 0;
  do {
    // A full list ends the round. last_ survives the clear, so a new round cannot open with the
    // texture just shown.
    if (static_cast<int>(previous_.size()) >= count) previous_.clear();
    a = world().random().range(0, count);
  } while (used(a) || a == last_);
  previous_.push_back(a);
  last_ = a;
  if (mat) mat->texture = sprites[static_cast<size_t>(a)];
}

}  // namespace ironshift
