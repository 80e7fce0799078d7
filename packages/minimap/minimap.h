#pragma once
// The minimap: a top-down orthographic view in a corner of the HUD that follows a target (the
// form the player controls), with markers for the things worth finding on it. The camera is
// a Camera on the minimap's own object (added when missing), drawn over the main view.

#include <glm/vec4.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class Camera;

enum class MinimapCorner { TopRight = 0, TopLeft = 1, BottomRight = 2, BottomLeft = 3 };

class Minimap : public Component {
 public:
  Handle<Object> target;             // followed; the game sets it whenever the form changes
  float height = 80.0f;              // of the camera above the target
  float viewSize = 30.0f;            // half the ground shown across, world units
  float screenSize = 0.3f;           // the map's side as a fraction of the screen height
  float margin = 0.02f;              // from the screen's edges, fraction of its height
  MinimapCorner corner = MinimapCorner::TopRight;
  bool rotateWithTarget = false;     // up on the map is the target's forward, not north
  glm::vec4 background{0.08f, 0.1f, 0.08f, 1.0f};

  void SetTarget(Handle<Object> t) { target = t; }

  // The camera it drives, and the viewport it gives that camera on a screen of that size.
  Camera* camera() const;
  glm::vec4 viewportFor(float screenWidth, float screenHeight) const;
  // Puts the camera above the target with the viewport for the current screen.
  void follow();

  void onWake() override;
  void onEnable() override;
  void onDisable() override;
  void onAfterFrame() override { follow(); }

  static void reflect(Reflector<Minimap>& r) {
    r.field("target", &Minimap::target);
    r.field("height", &Minimap::height);
    r.field("viewSize", &Minimap::viewSize);
    r.field("screenSize", &Minimap::screenSize);
    r.field("margin", &Minimap::margin);
    r.field("corner", &Minimap::corner);
    r.field("rotateWithTarget", &Minimap::rotateWithTarget);
    r.field("background", &Minimap::background);
    r.op("SetTarget", &Minimap::SetTarget);
  }

 private:
  Handle<Camera> camera_;
};

// The minimap now on screen (the last one enabled), or null.
Minimap* activeMinimap(World& world);

}  // namespace engine
