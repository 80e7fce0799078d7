/*
 * Shows the warning image and sets its alpha from game time, or hides it, according to the live
 * level's health.
 */
#include "presentation/low_health_pulse.h"

#include <cmath>

#include "core/world.h"
#include "level/game_manager.h"
#include "scene/object.h"

namespace ironshift {

float LowHealthPulse::alphaAt(double t) const {
  // With the default settings, t 0.2 gives sine 1 and alpha 0.6, and t 0.6 gives 0.15; a period of
  // 0 or less holds maxAlpha.
  const double beat = period > 0 ? std::sin(t / period * 6.283185307179586) : 1.0;
  return minAlpha + (maxAlpha - minAlpha) * static_cast<float>(0.5 + 0.5 * beat);
}

void LowHealthPulse::onFrame() {
  engine::Image* img = image.get();
  if (!img) return;
  const GameManager* gm = GameManager::live();
  const bool low = gm && !gm->gameOver && gm->playerHealth > 0 && gm->playerHealth < threshold;
  if (img->object().activeSelf() != low) img->object().setActive(low);
  if (low) img->color.a = alphaAt(world().time().time);
}

}  // namespace ironshift
