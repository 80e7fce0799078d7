#pragma once
// Scene-wide look: ambient light, fog, how far shadows reach, the tone map and the sky. One per
// scene (the first enabled one counts); a scene without one gets the defaults below.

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
  // Colours are sRGB, lit in linear light and tone-mapped back to the screen at `exposure`.
  bool toneMapping = false;
  float exposure = 1.0f;
  // Perspective views that clear to a colour draw this sky instead (with the sun's disc).
  bool sky = false;
  glm::vec4 skyZenithColor{0.22f, 0.42f, 0.78f, 1.0f};
  glm::vec4 skyHorizonColor{0.72f, 0.80f, 0.88f, 1.0f};
  glm::vec4 skyGroundColor{0.36f, 0.38f, 0.36f, 1.0f};
  float cloudCover = 0.45f;  // 0 clear, 1 overcast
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
  bool toneMapping = RenderLook{}.toneMapping;
  float exposure = RenderLook{}.exposure;
  bool sky = RenderLook{}.sky;
  glm::vec4 skyZenithColor = RenderLook{}.skyZenithColor;
  glm::vec4 skyHorizonColor = RenderLook{}.skyHorizonColor;
  glm::vec4 skyGroundColor = RenderLook{}.skyGroundColor;
  float cloudCover = RenderLook{}.cloudCover;

  RenderLook look() const {
    return {ambientColor, fog,         fogMode, fogColor,       fogDensity,      fogStart,       fogEnd,
            shadowDistance, toneMapping, exposure, sky, skyZenithColor, skyHorizonColor, skyGroundColor, cloudCover};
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
    r.field("toneMapping", &RenderSettings::toneMapping);
    r.field("exposure", &RenderSettings::exposure);
    r.field("sky", &RenderSettings::sky);
    r.field("skyZenithColor", &RenderSettings::skyZenithColor);
    r.field("skyHorizonColor", &RenderSettings::skyHorizonColor);
    r.field("skyGroundColor", &RenderSettings::skyGroundColor);
    r.field("cloudCover", &RenderSettings::cloudCover);
  }
};

// The look of the world's scene now: its first enabled settings, or the defaults.
RenderLook currentLook(const World& world);
// How much of a surface's colour survives fog at that distance (1: no fog).
float fogFactor(const RenderLook& look, float distance);

}  // namespace engine
