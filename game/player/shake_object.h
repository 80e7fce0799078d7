#pragma once
// A camera shake: for a while, each frame nudges the camera by a random offset in x and y.
// The camera's follow logic brings it back; nothing here undoes the offsets.

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class ShakeObject : public engine::Component {
 public:
  float shakeTimer = 0;   // seconds of shake left; shakes while 0 or more
  float shakeAmount = 0;  // radius of each nudge

  void ShakeCamera(float shakePower, float shakeDuration) {
    shakeTimer = shakeDuration;
    shakeAmount = shakePower;
  }

  void onFrame() override;

  // The shake on the level's main camera (or the first one live when the level has none).
  static ShakeObject* mainShake(engine::World& world);

  static void reflect(engine::Reflector<ShakeObject>& r) {
    r.field("shakeTimer", &ShakeObject::shakeTimer).field("shakeAmount", &ShakeObject::shakeAmount);
    r.op("ShakeCamera", &ShakeObject::ShakeCamera);
  }
};

}  // namespace ironshift
