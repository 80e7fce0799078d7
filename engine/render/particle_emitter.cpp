/*
 * Simulates an emitter's particles. Each frame ages and moves the live ones, drops the expired,
 * then, while playing, turns elapsed time into bursts and a steady flow of new ones. Every new
 * particle passes through spawn(), which holds the cap.
 */
#include "render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "core/world.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

// Shared by all emitters, so each draws a different sequence; the first seed is 12346.
std::uint32_t ParticleEmitter::nextSeed() {
  static std::uint32_t counter = 12345;
  return ++counter;
}

void ParticleEmitter::onWake() {
  if (playOnWake) Play();
}

void ParticleEmitter::onEnable() { Emit(emitOnEnable); }

void ParticleEmitter::onFrame() { simulate(world().time().deltaTime); }

// Restarts the cycle even while playing, so the burst fires again; particles already out stay.
void ParticleEmitter::Play() {
  playing_ = true;
  cycleTime_ = 0;
  owed_ = 0;
  burstDone_ = false;
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  if (count <= 0) return;
  const float scale = emissionScale();
  for (int i = 0; i < count; ++i) spawn(scale);
}

float ParticleEmitter::emissionScale() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  return (s.x + s.y + s.z) / 3.0f;
}

void ParticleEmitter::spawn(float scale) {
  // At the cap the new particle is dropped, not postponed; a negative cap counts as zero.
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Transform& t = transform();
  // A direction inside the cone: uniform over the spherical cap of that half-angle.
  const float half = glm::radians(std::clamp(spread, 0.0f, 180.0f));
  // Equal steps of cosine cover equal areas of the cap; drawing the angle evenly would crowd the
  // axis. A spread of 90 gives cosines from 1 down to 0.
  const float cosT = 1.0f - unit(rng_) * (1.0f - std::cos(half));
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = glm::two_pi<float>() * unit(rng_);
  const glm::vec3 local(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
  const glm::vec3 dir = t.rotation() * local;
  Particle p;
  p.position = t.position();
  if (radius > 0) {
    const glm::vec3 offset(unit(rng_) * 2 - 1, unit(rng_) * 2 - 1, unit(rng_) * 2 - 1);
    // The cube root evens out density by volume: a draw of 0.125 lands at half the radius.
    if (glm::length(offset) > 1e-4f) p.position += glm::normalize(offset) * radius * scale * std::cbrt(unit(rng_));
  }
  p.velocity = dir * speed * scale;
  p.lifetime = std::max(lifetime, 1e-3f);
  p.scale = scale;
  particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
  if (dt < 0) return;
  // Age and move what is out.
  const glm::vec3 g(0.0f, -gravity, 0.0f);
  // Runs before emission, so newborns keep age 0 until the next call, which ParticleCollision
  // relies on to skip them.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * (p.scale * dt);
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  const float cycle = std::max(duration, 1e-3f);
  float left = dt;
  // Emission walks the cycle boundaries so a long frame still bursts once per cycle.
  while (playing_) {
    if (!burstDone_) {
      burstDone_ = true;
      Emit(burst);
    }
    const float step = std::min(left, cycle - cycleTime_);
    // Carries the fraction between frames: rate 10 at dt 0.016 owes 0.16 a frame, so the seventh
    // sends one and keeps 0.12.
    owed_ += std::max(rate, 0.0f) * step;
    const int whole = static_cast<int>(owed_);
    owed_ -= static_cast<float>(whole);
    Emit(whole);
    cycleTime_ += step;
    left -= step;
    // With a cycle of 1, cycleTime_ 0.9 and dt 0.25, the first pass uses 0.1 and wraps, and the
    // second bursts and uses 0.15.
    if (cycleTime_ < cycle - 1e-6f) break;
    if (!looping) {
      playing_ = false;
      break;
    }
    cycleTime_ = 0;
    burstDone_ = false;
    // A frame ending exactly on the boundary leaves the next burst to the following frame.
    if (left <= 0) break;
  }
}

int ParticleEmitter::endWhere(const std::function<bool(const Particle&)>& struck) {
  return static_cast<int>(std::erase_if(particles_, struck));
}

float ParticleEmitter::sizeAt(float f) const {
  const float x = std::clamp(f, 0.0f, 1.0f);
  return startSize + (endSize - startSize) * x;
}

glm::vec4 ParticleEmitter::colorAt(float f) const {
  const float x = std::clamp(f, 0.0f, 1.0f);
  return startColor + (endColor - startColor) * x;
}

}  // namespace engine
