#pragma once
// Spawns one creature at a random marker a while after the scene starts (and a second one
// from saved "Level" 4 on), for the scene of the alternate level list.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/template.h"

namespace ironshift {

class SpawnEnemy : public engine::Component {
 public:
  std::shared_ptr<engine::Template> LionPrefab;
  float waitTime = 2;
  std::vector<engine::Handle<engine::Object>> LionPosition;
  int position = 0;
  int levelvalue = 0;
  int value = 1;
  // The spawner of the scene that woke last.
  static engine::Handle<SpawnEnemy> instance;

  void FleshAwake();
  void enemySpawn();
  void InstntiateNext();

  void onWake() override { instance = this; }
  void onFirstFrame() override;

  static void reflect(engine::Reflector<SpawnEnemy>& r) {
    r.field("LionPrefab", &SpawnEnemy::LionPrefab)
        .field("waitTime", &SpawnEnemy::waitTime)
        .field("LionPosition", &SpawnEnemy::LionPosition)
        .field("position", &SpawnEnemy::position)
        .field("levelvalue", &SpawnEnemy::levelvalue)
        .field("value", &SpawnEnemy::value);
    r.op("FleshAwake", &SpawnEnemy::FleshAwake)
        .op("enemySpawn", &SpawnEnemy::enemySpawn)
        .op("InstntiateNext", &SpawnEnemy::InstntiateNext);
    r.singleton(&SpawnEnemy::instance);
  }
};

}  // namespace ironshift
