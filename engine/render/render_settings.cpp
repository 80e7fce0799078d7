/*
 * Takes the scene's look from its settings component and works out how much of a surface's colour
 * is left at a distance in fog.
 */
#include "render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"

namespace engine {

RenderLook currentLook(const World& world) {
  for (RenderSettings* s : world.findComponents<RenderSettings>())
    if (s->isActiveAndEnabled()) return s->look();
  return {};
}

float fogFactor(const RenderLook& look, float distance) {
  if (!look.fog) return 1.0f;
  const float d = std::max(distance, 0.0f);
  switch (look.fogMode) {
    case FogMode::Linear: {
      const float span = look.fogEnd - look.fogStart;
      // Guards the division below: an empty or reversed span becomes a hard edge at fogEnd. With
      // fog from 0 to 300, distance 75 gives 0.75.
      if (span <= 0) return d >= look.fogEnd ? 0.0f : 1.0f;
      return std::clamp((look.fogEnd - d) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential: return std::clamp(std::exp(-look.fogDensity * d), 0.0f, 1.0f);
    case FogMode::ExponentialSquared: {
      const float x = look.fogDensity * d;
      return std::clamp(std::exp(-x * x), 0.0f, 1.0f);
    }
  }
  return 1.0f;
}

}  // namespace engine
