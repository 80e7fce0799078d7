#pragma once
// A directional light (the sun): it shines along its object's forward axis, with a colour and
// intensity, and may cast shadows. The first enabled one in the scene lights it.

#include <glm/vec4.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class Light : public Component {
 public:
  glm::vec4 color{1.0f, 0.96f, 0.84f, 1.0f};
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.8f;  // 0: shadows invisible, 1: only ambient light in shadow
  float shadowBias = 0.002f;

  static void reflect(Reflector<Light>& r) {
    r.field("color", &Light::color);
    r.field("intensity", &Light::intensity);
    r.field("shadows", &Light::shadows);
    r.field("shadowStrength", &Light::shadowStrength);
    r.field("shadowBias", &Light::shadowBias);
  }
};

}  // namespace engine
