#pragma once
// The car physics package's chase camera: behind and above its car, swinging round after it
// with a lag, pulled back by the "Zoom" float of the camera's own animator (the nitro's
// "zoomIn"/"zoomOut" clips drive it).

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace car_physics {

class CarChaseCamera : public engine::Component {
 public:
  engine::Handle<engine::Object> target;
  float distance = 11;
  float height = 4.5f;
  float lookHeight = 1.2f;
  float zoomDistance = 6;  // added at full "Zoom"
  float follow = 5;        // how fast it closes on its place, per second
  float turn = 3;          // how fast it swings round behind the car, per second

  void snap();
  void onEnable() override;
  void onAfterFrame() override;

  static void reflect(engine::Reflector<CarChaseCamera>& r);

 private:
  float yaw_ = 0;  // radians, the direction it looks along
  glm::vec3 placeFor(float yaw) const;
};

}  // namespace car_physics
