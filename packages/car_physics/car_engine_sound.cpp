/*
 * Maps the car's speed, as a share of its current top speed, onto the pitch and volume of a
 * looping engine clip.
 */
#include "car_physics/car_engine_sound.h"

#include <algorithm>
#include <cmath>

namespace car_physics {

float CarEngineSound::revs() const {
  const CarController* c = car.get();
  if (!c || !(c->topSpeed > 0)) return 0;
  const float top = c->topSpeed * (c->nitro ? c->nitroTopSpeed : 1.0f);
  const float r = std::abs(c->speed) / top;
  // std::clamp passes NaN through, so 0 / 0 has to be caught separately.
  return std::isnan(r) ? 0.0f : std::clamp(r, 0.0f, 1.0f);
}

void CarEngineSound::onEnable() {
  engine::AudioSource* s = source.get();
  if (!s || !s->clip) return;
  s->loop = true;
  // Sets pitch and volume before playback starts.
  onFrame();
  if (!s->isPlaying()) s->Play();
}

void CarEngineSound::onFrame() {
  engine::AudioSource* s = source.get();
  if (!s) return;
  const float r = revs();
  s->pitch = idlePitch + (topPitch - idlePitch) * r;
  s->volume = idleVolume + (topVolume - idleVolume) * r;
}

}  // namespace car_physics
