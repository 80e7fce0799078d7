/*
 * Runs a level scored by points. onWake publishes the instance and reads the mode; onFirstFrame
 * then activates the saved level's object, hands its time to the game manager and timer, places
 * the player and schedules the first enemies. After that AddToReward drives play: a call pays
 * golds, adds points, refreshes the counters and spawns a replacement while the target is not
 * reached. A missing game manager skips the steps that need it, but a missing level object ends
 * the setup early.
 */
#include "level/point_system.h"

#include <string>

#include "core/world.h"
#include "level/game_manager.h"
#include "level/level_stats.h"
#include "level/platform.h"
#include "level/scene_helpers.h"
#include "level/timer_ui.h"
#include "level/ui_manager.h"
#include "log/log.h"
#include "progress/progress_keys.h"
#include "progress/wallet.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<PointSystem> PointSystem::instance;

namespace {
constexpr int kGoldsPerKill = 30;
const glm::vec4 kGainedColor{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f};
}  // namespace

void PointSystem::onWake() {
  instance = this;
  mode = world().prefs().getInt(keys::kMode, 0);
}

void PointSystem::onFirstFrame() {
  setActive(Levels, true);
  levelNo = world().prefs().getInt(keys::kCurrentLevel, 0);
  GameManager* gm = GameManager::instance.get();
  if (gm) setText(gm->levelnotext, "LEVEL: " + std::to_string(levelNo + 1));

  // The negative check comes before the cast to size_t, which would turn -1 into a huge index.
  // With 50 children the accepted values are 0 to 49. Returning here leaves the player unplaced
  // and the first wave unscheduled.
  if (!Levels || levelNo < 0 || static_cast<size_t>(levelNo) >= Levels->childCount()) {
    engine::log::error("PointSystem: saved level index {} has no level object under Levels", levelNo);
    return;
  }
  activeLevel = Levels->child(static_cast<size_t>(levelNo));
  activeLevel->setActive(true);
  levelStats = activeLevel->getComponent<LevelStats>();

  if (gm) {
    gm->targetTime = levelStats ? levelStats->time : 0.0f;
    if (TimerUI::instance) TimerUI::instance->myTime = gm->targetTime;
    // The starting health is kept as the full-bar reference, so the bar begins at 1 (100 / 100,
    // say). Zero health takes the other branch and avoids dividing by zero.
    temphealth = gm->playerHealth;
    setFill(gm->healthbar, temphealth != 0 ? gm->playerHealth / temphealth : 1.0f);
  }
  SP_Player();
  if (gm) setActiveAt(gm->canvas, 2, true);

  // The method is named by a string, so the compiler will not catch a rename that misses this line
  // or the entry in reflect.
  invoke("SpawnEnemy", 2.0f);
  setActive(pointcounterbg, true);
  ShowLevelPoints();
}

// The mech robot and custom modes move their form to a random child of playerPosition and activate
// it; other modes leave the player where it is. The minimap is pointed at the active player last,
// once that choice is settled, and is not touched when a needed spawn point is missing.
void PointSystem::SP_Player() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const int points = playerPosition ? static_cast<int>(playerPosition->childCount()) : 0;
  if (mode == kMechRobot || mode == kCustom) {
    if (points == 0) {
      engine::log::error("PointSystem: playerPosition has no spawn points");
      return;
    }
    // Relies on range leaving out its upper bound: with 4 points the index is 0 to 3.
    engine::Object* point = playerPosition->child(static_cast<size_t>(world().random().range(0, points)));
    if (mode == kMechRobot) {
      if (gm->activePlayer) {
        gm->activePlayer->transform().setPosition(point->transform().position());
        gm->activePlayer->setActive(true);
      }
      setActive(gm->mainCamera, true);
      if (UIManager::instance) setActive(UIManager::instance->playerControls, true);
    } else {
      setActive(playercarController, true);
      if (playercar) {
        playercar->transform().setPosition(point->transform().position());
        playercar->transform().setRotation(point->transform().rotation());
        playercar->setActive(true);
      }
      // Must come before the minimap call below, or the map would follow the previous form instead
      // of the car.
      gm->activePlayer = playercar;
    }
  }
  platform::followWithMinimap(gm->minimap, gm->activePlayer);
}

void PointSystem::spawnOne() {
  if (!spawnPoints || spawnPoints->childCount() == 0 || enemies.empty()) {
    engine::log::error("PointSystem: no spawn points or no enemy templates; no enemy");
    return;
  }
  // The last spawn point is never drawn.
  const int point = world().random().range(0, static_cast<int>(spawnPoints->childCount()) - 1);
  randomEnemy = world().random().range(0, static_cast<int>(enemies.size()));
  const auto& tmpl = enemies[static_cast<size_t>(randomEnemy)];
  // An empty template slot can be drawn; this call then makes no enemy and does not draw again.
  if (!tmpl) return;
  engine::Object* where = spawnPoints->child(static_cast<size_t>(point));
  world().instantiate(*tmpl, where->transform().position(), where->transform().rotation());
}

// Sets the size of the first wave; a count of zero or less makes none. Later kills add one enemy
// at a time.
void PointSystem::SpawnEnemy() {
  for (int i = 0; i < alwaysActiveEnemies; ++i) spawnOne();
}

void PointSystem::SpawnEnemy_Again() { spawnOne(); }

void PointSystem::AddToReward(int enemyPoints) {
  setActive(value, true);
  wallet::addGolds(world(), kGoldsPerKill);
  if (gained) gained->color = kGainedColor;
  invoke("Back2OriginCOlor", 0.3f);
  currentPoints += enemyPoints;
  ShowLevelPoints();
  // The points are already added here, so the kill that reaches the target gets no replacement:
  // with a target of 100, going from 70 to 90 spawns one and from 90 to 110 none. Without level
  // stats there is no replacement either.
  if (levelStats && currentPoints < levelStats->pointsToWin) SpawnEnemy_Again();
}

void PointSystem::ShowLevelPoints() {
  engine::log::info("CurrentPoints{}", currentPoints);
  setText(totalPTS, std::to_string(levelStats ? levelStats->pointsToWin : 0));
  setText(gained, std::to_string(currentPoints));
}

void PointSystem::Back2OriginCOlor() {
  if (gained) gained->color = kWhite;
}

void PointSystem::reflect(engine::Reflector<PointSystem>& r) {
  r.field("playerPosition", &PointSystem::playerPosition)
      .field("spawnPoints", &PointSystem::spawnPoints)
      .field("enemies", &PointSystem::enemies)
      .field("randomEnemy", &PointSystem::randomEnemy)
      .field("alwaysActiveEnemies", &PointSystem::alwaysActiveEnemies)
      .field("gained", &PointSystem::gained)
      .field("totalPTS", &PointSystem::totalPTS)
      .field("currentPoints", &PointSystem::currentPoints)
      .field("levelStats", &PointSystem::levelStats)
      .field("Levels", &PointSystem::Levels)
      .field("activeLevel", &PointSystem::activeLevel)
      .field("levelNo", &PointSystem::levelNo)
      .field("temphealth", &PointSystem::temphealth)
      .field("pointcounterbg", &PointSystem::pointcounterbg)
      .field("value", &PointSystem::value)
      .field("playercar", &PointSystem::playercar)
      .field("playercarController", &PointSystem::playercarController)
      .field("mode", &PointSystem::mode);
  r.op("SP_Player", &PointSystem::SP_Player)
      .op("SpawnEnemy", &PointSystem::SpawnEnemy)
      .op("SpawnEnemy_Again", &PointSystem::SpawnEnemy_Again)
      .op("AddToReward", &PointSystem::AddToReward)
      .op("ShowLevelPoints", &PointSystem::ShowLevelPoints)
      .op("Back2OriginCOlor", &PointSystem::Back2OriginCOlor);
  r.singleton(&PointSystem::instance);
}

}  // namespace ironshift
