#pragma once
// A points-only level controller: starts the saved classic level, keeps a fixed number of
// enemies coming and replaces each reported kill until the points reach the target. It pays
// golds and counts points; it never ends the level. It leans on the scene's GameManager for
// the player, HUD and clock.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/template.h"
#include "ui/text.h"

namespace ironshift {

class LevelStats;

class PointSystem : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  // The controller of the scene that woke last.
  static engine::Handle<PointSystem> instance;
  ObjectRef playerPosition;
  ObjectRef spawnPoints;
  std::vector<std::shared_ptr<engine::Template>> enemies;
  int randomEnemy = 0;
  int alwaysActiveEnemies = 0;
  engine::Handle<engine::Text> gained, totalPTS;
  int currentPoints = 0;
  engine::Handle<LevelStats> levelStats;
  ObjectRef Levels;
  ObjectRef activeLevel;
  int levelNo = 0;
  float temphealth = 0;
  ObjectRef pointcounterbg, value;
  ObjectRef playercar, playercarController;
  int mode = 0;

  void SP_Player();
  void SpawnEnemy();
  void SpawnEnemy_Again();
  // A kill: 30 golds, the points, and a replacement while the target is not reached.
  void AddToReward(int enemyPoints);
  void ShowLevelPoints();
  void Back2OriginCOlor();

  void onWake() override;
  void onFirstFrame() override;

  static void reflect(engine::Reflector<PointSystem>& r);

 private:
  void spawnOne();
};

}  // namespace ironshift
