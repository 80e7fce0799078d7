#pragma once
// The car's engine note: a looping source whose pitch and loudness rise with the car's speed,
// from an idle hum at a standstill to a howl at the top speed.

#include "audio/audio_source.h"
#include "car_physics/car_controller.h"
#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace car_physics {

class CarEngineSound : public engine::Component {
 public:
  engine::Handle<CarController> car;
  engine::Handle<engine::AudioSource> source;  // its clip loops while the car is in play
  float idlePitch = 0.7f;
  float topPitch = 1.8f;
  float idleVolume = 0.35f;
  float topVolume = 0.8f;

  // The share of the top speed the car runs at, 0–1, whichever way it rolls.
  float revs() const;

  void onEnable() override;
  void onFrame() override;

  static void reflect(engine::Reflector<CarEngineSound>& r) {
    r.field("car", &CarEngineSound::car)
        .field("source", &CarEngineSound::source)
        .field("idlePitch", &CarEngineSound::idlePitch)
        .field("topPitch", &CarEngineSound::topPitch)
        .field("idleVolume", &CarEngineSound::idleVolume)
        .field("topVolume", &CarEngineSound::topVolume);
  }
};

}  // namespace car_physics
