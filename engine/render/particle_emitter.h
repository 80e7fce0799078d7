#pragma once
// A small particle effect: blasts, coin bursts, fire, smoke, sparks. Particles leave from the
// object in a cone around its forward axis, live a while and change size and colour over
// their life; the renderer draws them as camera-facing dots (or a texture), blended or added.
// An effect follows its object's world scale: a particle born from an object scaled by s
// starts s times as far out, flies and falls s times as fast and is s times as big, so an
// effect template placed large or small looks the same, only larger or smaller.
//
// Effects use their own random numbers, never the game's: how many particles a frame spawns
// depends on the frame rate, and the game's sequence must not.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  float age = 0;
  float lifetime = 1;
  float scale = 1;  // the object's world scale when the particle was born
};

class ParticleEmitter : public Component {
 public:
  bool playOnWake = true;
  bool looping = true;
  float duration = 1.0f;  // seconds of one emission cycle
  float rate = 10.0f;     // particles per second while playing
  int burst = 0;          // particles at the start of each cycle
  // Particles sent out each time the object is switched on, where it stands then: a flash at
  // a gun's muzzle from a shot that was just placed there (and reused from a pool).
  int emitOnEnable = 0;
  float lifetime = 1.0f;  // seconds
  float speed = 2.0f;     // world units per second at emission
  float spread = 25.0f;   // half-angle of the emission cone, degrees (180: every direction)
  float radius = 0.0f;    // particles start within this distance of the object
  float startSize = 0.5f;
  float endSize = 0.5f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravity = 0.0f;  // downward acceleration; negative rises (smoke)
  int maxParticles = 500;
  bool additive = false;  // glows add their light; smoke and dust blend over what is behind
  std::string texture;    // under content/; empty for a soft round dot

  void Play();
  // Stops emitting; particles already out live on.
  void Stop();
  void Clear();
  // Sends out `count` particles at once.
  void Emit(int count);
  bool isPlaying() const { return playing_; }

  const std::vector<Particle>& particles() const { return particles_; }
  // Ends at once the particles `struck` picks (they ran into something); returns how many.
  int endWhere(const std::function<bool(const Particle&)>& struck);
  // Advances the effect by `dt` seconds of game time (the frame calls it).
  void simulate(float dt);
  // Size and colour of a particle at that fraction of its life, before its own scale.
  float sizeAt(float lifeFraction) const;
  // Drawn size of `p` now.
  float sizeOf(const Particle& p) const { return sizeAt(p.age / p.lifetime) * p.scale; }
  // The uniform scale particles take from the object: the mean of its world scale's axes.
  float emissionScale() const;
  glm::vec4 colorAt(float lifeFraction) const;

  void onWake() override;
  void onEnable() override;
  void onFrame() override;

  static void reflect(Reflector<ParticleEmitter>& r) {
    r.field("playOnWake", &ParticleEmitter::playOnWake);
    r.field("looping", &ParticleEmitter::looping);
    r.field("duration", &ParticleEmitter::duration);
    r.field("rate", &ParticleEmitter::rate);
    r.field("burst", &ParticleEmitter::burst);
    r.field("emitOnEnable", &ParticleEmitter::emitOnEnable);
    r.field("lifetime", &ParticleEmitter::lifetime);
    r.field("speed", &ParticleEmitter::speed);
    r.field("spread", &ParticleEmitter::spread);
    r.field("radius", &ParticleEmitter::radius);
    r.field("startSize", &ParticleEmitter::startSize);
    r.field("endSize", &ParticleEmitter::endSize);
    r.field("startColor", &ParticleEmitter::startColor);
    r.field("endColor", &ParticleEmitter::endColor);
    r.field("gravity", &ParticleEmitter::gravity);
    r.field("maxParticles", &ParticleEmitter::maxParticles);
    r.field("additive", &ParticleEmitter::additive);
    r.field("texture", &ParticleEmitter::texture);
    r.op("Play", &ParticleEmitter::Play);
    r.op("Stop", &ParticleEmitter::Stop);
    r.op("Clear", &ParticleEmitter::Clear);
    r.op("Emit", &ParticleEmitter::Emit);
  }

 private:
  void spawn(float scale);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;    // into the current cycle
  float owed_ = 0;         // fraction of a particle the rate has built up
  bool burstDone_ = false;
  std::minstd_rand rng_{nextSeed()};
  static std::uint32_t nextSeed();
};

}  // namespace engine
