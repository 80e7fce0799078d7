#pragma once
// A camera: what part of the world is drawn, how, and where on the screen. Every enabled
// camera on an active object draws each frame, lowest depth first, so the game switches
// views by activating and deactivating camera objects.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

enum class Projection { Perspective = 0, Orthographic = 1 };
// What a camera clears before drawing: the colour and depth, only depth (an overlay view), or
// nothing.
enum class ClearFlags { Color = 0, DepthOnly = 1, Nothing = 2 };

class Camera : public Component {
 public:
  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height, world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  ClearFlags clearFlags = ClearFlags::Color;
  float depth = 0.0f;  // draw order: lower first, higher on top
  // Part of the screen drawn to, as fractions: x and y of the bottom-left corner, width, height.
  glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
  int cullingMask = -1;  // bit n set: objects on layer n are drawn
  bool fog = true;       // the scene's fog applies to this view (a map view goes without)

  // World to view space (the camera looks along its +Z, +Y up), from its object's pose.
  glm::mat4 viewMatrix() const;
  // View to clip space for a viewport of that width / height.
  glm::mat4 projectionMatrix(float aspect) const;
  // The viewport in pixels (x, y from the bottom-left, width, height) on a screen of that size,
  // clamped to the screen.
  glm::ivec4 pixelViewport(int screenWidth, int screenHeight) const;
  bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

  static void reflect(Reflector<Camera>& r) {
    r.field("projection", &Camera::projection);
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("orthographicSize", &Camera::orthographicSize);
    r.field("nearClip", &Camera::nearClip);
    r.field("farClip", &Camera::farClip);
    r.field("clearColor", &Camera::clearColor);
    r.field("clearFlags", &Camera::clearFlags);
    r.field("depth", &Camera::depth);
    r.field("viewportRect", &Camera::viewportRect);
    r.field("cullingMask", &Camera::cullingMask);
    r.field("fog", &Camera::fog);
  }
};

// View matrix of a pose (position, rotation) in this engine's left-handed convention.
glm::mat4 viewFromPose(const glm::vec3& position, const glm::quat& rotation);

}  // namespace engine
