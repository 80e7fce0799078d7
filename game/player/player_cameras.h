#pragma once
// Two small camera behaviours: a drag-to-orbit view about a target, and a piece of the level's
// frame that sits at an edge or corner of an orthographic view and stretches between two
// wall markers.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {
class Camera;
}

namespace ironshift {

// Orbits `cameraObj` about `target` by the pointer's sideways drag, only while it is held.
class OrbitcameraRotation : public engine::Component {
 public:
  engine::Handle<engine::Object> cameraObj;
  engine::Handle<engine::Object> target;
  float speed = 3;

  void onFrame() override;

  static void reflect(engine::Reflector<OrbitcameraRotation>& r) {
    r.field("cameraObj", &OrbitcameraRotation::cameraObj)
        .field("target", &OrbitcameraRotation::target)
        .field("speed", &OrbitcameraRotation::speed);
  }
};

class CameraSideScriptAndExpansion : public engine::Component {
 public:
  enum class expansionState { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };
  enum class mode { All = 0, EXPAND = 1, SETPOSITION = 2 };
  enum class ScreenEdge { LEFT = 0, RIGHT, TOP, BOTTOM, TOPLEFT, TOPRIGHT, BOTTOMLEFT, BOTTOMRIGHT };

  // A shadow piece overlaps the walls by more, so no gap shows under its soft edge.
  static constexpr float kShadowOverlap = 1.5f;
  static constexpr float kHorizontalOverlap = 0.85f;
  static constexpr float kExpandDelay = 0.1f;

  expansionState myExpansion = expansionState::NONE;
  mode Mode = mode::All;
  engine::Handle<engine::Object> walltoporright;
  engine::Handle<engine::Object> wallbottomorleft;
  ScreenEdge screenEdge = ScreenEdge::LEFT;
  float yOffset = 0;
  float xOffset = 0;
  engine::Handle<engine::Camera> mycam;
  bool isShadow = false;
  bool useAspectRatio = false;  // kept for the scene data; the view's own aspect is always used

  // Stretches the piece to span the two markers.
  void expand();

  void onFirstFrame() override;

  static void reflect(engine::Reflector<CameraSideScriptAndExpansion>& r);
};

}  // namespace ironshift
