#pragma once
// Scene markers for the navigation mesh: a NavMeshSurface asks for a mesh when its scene
// starts and carries the build settings; a NavMeshModifier says how the geometry of its
// object and its descendants counts.

#include <string>

#include "navigation/nav_build_settings.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float tileSize = 38.0f;
  bool buildOnSceneStart = true;

  static void reflect(Reflector<NavMeshSurface>& r);
  NavBuildSettings settings() const;
  // Empty when the settings can build a mesh; otherwise "field: what is wrong".
  std::string checkFields() const;
  // Builds the mesh now from the level's static geometry with this surface's settings.
  void Build();
  void onWake() override;
};

class NavMeshModifier : public Component {
 public:
  enum class Mode { Walkable = 0, NotWalkable = 1, Ignore = 2 };
  // Walkable: its tops may be walked; NotWalkable: it only blocks; Ignore: left out.
  Mode mode = Mode::Walkable;

  static void reflect(Reflector<NavMeshModifier>& r) { r.field("mode", &NavMeshModifier::mode); }
  void onWake() override;
};

}  // namespace engine
