#pragma once
// Scene-wide look: ambient light, fog and how far shadows reach. One per scene (the first
// enabled one counts); a scene without one gets the defaults below.

#include <glm/vec4.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class World;

enum class FogMode { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

// The values the renderer works from, whether or not a scene has settings.
struct RenderLook {
  glm::vec4 ambientColor{0.35f, 0.38f, 0.45f, 1.0f};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;  // exponential modes
  float fogStart = 0.0f;     // linear mode, distance from the camera
  float fogEnd = 300.0f;
  float shadowDistance = 60.0f;  // shadows are cast within this distance of the camera
};

class RenderSettings : public Component {
 public:
  glm::vec4 ambientColor = RenderLook{}.ambientColor;
  bool fog = RenderLook{}.fog;
  FogMode fogMode = RenderLook{}.fogMode;
  glm::vec4 fogColor = RenderLook{}.fogColor;
  float fogDensity = RenderLook{}.fogDensity;
  float fogStart = RenderLook{}.fogStart;
  float fogEnd = RenderLook{}.fogEnd;
  float shadowDistance = RenderLook{}.shadowDistance;

  RenderLook look() const {
    return {ambientColor, fog, fogMode, fogColor, fogDensity, fogStart, fogEnd, shadowDistance};
  }

  static void reflect(Reflector<RenderSettings>& r) {
    r.field("ambientColor", &RenderSettings::ambientColor);
    r.field("fog", &RenderSettings::fog);
    r.field("fogMode", &RenderSettings::fogMode);
    r.field("fogColor", &RenderSettings::fogColor);
    r.field("fogDensity", &RenderSettings::fogDensity);
    r.field("fogStart", &RenderSettings::fogStart);
    r.field("fogEnd", &RenderSettings::fogEnd);
    r.field("shadowDistance", &RenderSettings::shadowDistance);
  }
};

// The look of the world's scene now: its first enabled settings, or the defaults.
RenderLook currentLook(const World& world);
// How much of a surface's colour survives fog at that distance (1: no fog).
float fogFactor(const RenderLook& look, float distance);

}  // namespace engine
