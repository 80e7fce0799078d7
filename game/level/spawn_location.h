#pragma once
// Tags a wave enemy with the index of the spawn point it was made at, so its kill report can
// name the point.

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class SpawnLocation : public engine::Component {
 public:
  int spawnIndex = 0;

  void SetIndex(int index) { spawnIndex = index; }
  int GetIndex() const { return spawnIndex; }

  static void reflect(engine::Reflector<SpawnLocation>& r) {
    r.field("spawnIndex", &SpawnLocation::spawnIndex);
    r.op("SetIndex", &SpawnLocation::SetIndex).op("GetIndex", &SpawnLocation::GetIndex);
  }
};

}  // namespace ironshift
