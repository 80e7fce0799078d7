#pragma once
// How the navigation mesh is built: the agent it is built for and Recast's resolution. Metres
// and degrees; NavMeshSurface carries these as fields.

#include <string>

namespace engine {

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float tileSize = 38.0f;       // metres per square tile; tiles build in parallel and rebuild alone
  float minRegionSize = 8.0f;   // cells: smaller islands are dropped
  float mergeRegionSize = 20.0f;
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;
  float detailSampleDistance = 6.0f;   // cells
  float detailSampleMaxError = 1.0f;   // cell heights
  int threads = 0;                     // tile builders at once; 0: one per core the process may use
};

// Empty when the settings can build a mesh; otherwise "field: what is wrong".
std::string checkSettings(const NavBuildSettings& s);

}  // namespace engine
