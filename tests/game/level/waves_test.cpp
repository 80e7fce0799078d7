// Enemy waves: the first wave's spawn points, the second call, replacements after kills,
// flying enemies and the alternate scene's spawner.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "level/spawn_enemy.h"
#include "level/spawn_location.h"
#include "level/ui_manager.h"
#include "level_world.h"
#include "progress/progress_keys.h"

namespace ironshift::test {
namespace {

// A level controller with one level, the player at the origin and enemy spawn points at the
// given distances along +X (each at its own z so none is at another's place).
std::string waveScene(const std::vector<float>& spawnDistances, int waveSize, int templates = 1) {
  std::string points;
  for (size_t i = 0; i < spawnDistances.size(); ++i)
    points += fmt::format(R"({}{{"name": "P{}", "position": [{}, 0, 0]}})", i ? "," : "", i, spawnDistances[i]);
  std::string enemies;
  for (int i = 0; i < templates; ++i) enemies += fmt::format(R"({}"templates/enemy_placeholder_robot.json")", i ? "," : "");
  return fmt::format(R"({{"objects": [
    {{"name": "GM", "components": [{{"type": "GameManager", "Levels": "/Levels", "playerPosition": "/PlayerSpawns",
       "robotPlayer": "/Player", "spawnPoints": "/Spawns", "enemies": [{}], "enemyCounter": {},
       "alwaysActiveEnemies": {}}}]}},
    {{"name": "UI", "components": [{{"type": "UIManager"}}]}},
    {{"name": "Clock", "components": [{{"type": "TimerUI"}}]}},
    {{"name": "Player", "tag": "Player"}},
    {{"name": "PlayerSpawns", "children": [{{"name": "S"}}]}},
    {{"name": "Levels", "children": [{{"name": "L", "active": false,
       "components": [{{"type": "LevelStats", "time": 600, "pointsToWin": 100000}}]}}]}},
    {{"name": "Spawns", "children": [{}]}}]}})",
                     enemies, templates, waveSize, points);
}


std::vector<int> spawnIndicesOfEnemies(engine::World& world) {
  std::vector<int> out;
  for (auto* e : world.findAllWithTag("Enemy")) out.push_back(e->getComponent<SpawnLocation>()->GetIndex());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FirstWave, FourPointsGiveOnlyTheTwoMiddleOnes) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    LevelWorld lw(seed);
    lw.loadText(waveScene({100, 100, 100, 100}, 2));
    lw.frames(1);
    gm().SpawnEnemy();
    // Point 0 counts as taken (the slots start at 0) and the last one is never drawn.
    EXPECT_EQ(spawnIndicesOfEnemies(lw.world()), (std::vector<int>{1, 2})) << "seed " << seed;
    EXPECT_EQ(gm().randomPoints.size(), 2u);
    for (const auto& e : gm().spawnedEnemy) EXPECT_TRUE(e);
  }
}

struct DistanceCase {
  float distance;
  bool qualifies;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.distance << " units" << (c.qualifies ? " qualifies" : " does not qualify"); }

class SpawnDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(SpawnDistance, APointMustBeMoreThanFiftyUnitsAway) {
  LevelWorld lw;
  // Point 1 is the only drawable, untaken one.
  lw.loadText(waveScene({100, GetParam().distance, 100}, 1));
  lw.frames(1);
  gm().SpawnEnemy();
  EXPECT_EQ(lw.waveEnemies().size(), GetParam().qualifies ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Distances, SpawnDistance,
                         ::testing::Values(DistanceCase{49.0f, false}, DistanceCase{50.0f, false},
                                           DistanceCase{50.01f, true}, DistanceCase{200.0f, true}),
                         [](const auto& p) { return std::to_string(std::lround(p.param.distance * 100)) + "_cm"; });

// When the points cannot fill the wave the search stops with what it has instead of drawing
// for ever.
TEST(FirstWave, TooFewQualifyingPointsEndTheWaveEarly) {
  LevelWorld lw;
  lw.loadText(waveScene({100, 100, 10, 100, 100}, 4));
  lw.frames(1);
  gm().SpawnEnemy();
  EXPECT_EQ(spawnIndicesOfEnemies(lw.world()), (std::vector<int>{1, 3}));
  EXPECT_TRUE(engine::log::recordContains(
      "GameManager: no free spawn point more than 50 units from the player; the wave stops at 2 of 4 enemies"));
}

TEST(FirstWave, AWaveSizeBelowOneSpawnsNothingThenLaterCallsAddOne) {
  LevelWorld lw;
  lw.loadText(waveScene({100, 100, 100, 100}, 0));
  lw.frames(1);
  gm().SpawnEnemy();
  EXPECT_TRUE(lw.waveEnemies().empty());
  EXPECT_FALSE(gm().spawnOnce);
  // The arrays were made for no slot; the second call still has one to fill.
  gm().SpawnEnemy();
  EXPECT_EQ(gm().alwaysActiveEnemies, 1);
  EXPECT_EQ(lw.waveEnemies().size(), 1u);
}

TEST(FirstWave, ASecondCallAddsOneEnemyAndKeepsOneAliveFromThenOn) {
  LevelWorld lw;
  lw.loadText(waveScene({100, 100, 100, 100, 100, 100}, 3));
  lw.frames(1);
  gm().SpawnEnemy();
  EXPECT_EQ(lw.waveEnemies().size(), 3u);
  gm().SpawnEnemy();
  EXPECT_EQ(gm().alwaysActiveEnemies, 1);
  EXPECT_EQ(lw.waveEnemies().size(), 4u);
}

TEST(FirstWave, ClosingTheObjectiveBoxAtIndexFiveCallsTheWaveASecondTime) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kCurrentLevel, 5);
  lw.load("GamePlay");
  lw.frames(1);
  gm().HideInfoPanel();
  lw.seconds(2.1);
  EXPECT_FALSE(gm().spawnOnce);
  EXPECT_EQ(gm().alwaysActiveEnemies, 1);
  EXPECT_EQ(lw.waveEnemies().size(), 3u);  // a wave of two, then one more
}

// Four far spawn points and a wave of two, past the level's first frame.
struct Replacement : testing::Test {
  LevelWorld lw;
  void SetUp() override {
    lw.loadText(waveScene({100, 100, 100, 100}, 2));
    lw.frames(1);
  }
};

TEST_F(Replacement, SevenSecondsAfterAKillWhileFewerRobotsLiveThanTheWave) {
  gm().num = 1;
  UIManager::instance->AddToReward(500, 2);
  lw.seconds(6.9);
  EXPECT_TRUE(lw.waveEnemies().empty());
  lw.seconds(0.2);
  ASSERT_EQ(lw.waveEnemies().size(), 1u);
  EXPECT_TRUE(gm().spOnce);
  // The new enemy carries the spawn index it was made at; the counter moves past it.
  const int at = lw.waveEnemies().front()->getComponent<SpawnLocation>()->GetIndex();
  EXPECT_EQ(gm().spawnCounter, at + 1);
  EXPECT_GE(at, 0);
  EXPECT_LT(at, 3);
}

TEST_F(Replacement, EachKillWaitsOnItsOwnAndReTestsTheCountWhenItWakes) {
  gm().num = 0;
  UIManager::instance->AddToReward(500, 1);
  lw.seconds(3);
  UIManager::instance->AddToReward(500, 2);
  lw.seconds(4.1);
  EXPECT_EQ(lw.waveEnemies().size(), 1u);
  // The robot made by the first replacement is alive by the time the second one wakes.
  gm().num = 2;
  lw.seconds(3);
  EXPECT_EQ(lw.waveEnemies().size(), 1u);
}

TEST_F(Replacement, PausingHoldsThePendingReplacement) {
  UIManager::instance->AddToReward(500, 1);
  lw.seconds(5);
  UIManager::instance->Pause();
  lw.seconds(10);
  EXPECT_TRUE(lw.waveEnemies().empty());
  UIManager::instance->Resume();
  lw.seconds(2.1);
  EXPECT_EQ(lw.waveEnemies().size(), 1u);
}

TEST_F(Replacement, NoneWhileTheWaveSizeIsAlive) {
  gm().num = 2;
  UIManager::instance->AddToReward(500, 1);
  lw.seconds(7.2);
  EXPECT_TRUE(lw.waveEnemies().empty());
}

TEST_F(Replacement, ASetFlagOnlyStaysSet) {
  gm().spOnce = true;
  gm().SpawnEnemyOnce(0);
  EXPECT_TRUE(gm().spOnce);
  EXPECT_TRUE(lw.waveEnemies().empty());
}

// The replacement keeps the enemy in the slot of its template index; a template index past
// the wave's slots grows the array instead of writing past its end.
TEST(ReplacementSlots, ATemplateIndexPastTheSlotsGrowsThem) {
  LevelWorld lw;
  lw.loadText(waveScene({100, 100, 100, 100}, 1, 3));
  lw.frames(1);
  for (int i = 0; i < 12; ++i) {
    gm().spOnce = false;
    gm().SpawnEnemyOnce(0);
  }
  EXPECT_EQ(lw.waveEnemies().size(), 12u);
  EXPECT_LE(gm().spawnedEnemy.size(), 3u);
  EXPECT_GE(gm().spawnedEnemy.size(), 1u);
  EXPECT_TRUE(gm().spawnedEnemy[static_cast<size_t>(gm().randomEnemy)]);
}

TEST(FlyingEnemy, AppearsAtAMarkerOtherThanTheLastFromTheFirstTwoTemplates) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kCurrentLevel, 0);
  lw.load("GamePlay");
  lw.frames(1);
  for (int i = 0; i < 20; ++i) gm().SpawnEnemyCarAi();
  const auto& markers = gm().CarSpawnAi;
  int seen = 0;
  for (auto* e : lw.waveEnemies()) {
    if (e->name() != "FlyingEnemy") continue;
    ++seen;
    const glm::vec3 p = e->transform().position();
    EXPECT_GT(glm::distance(p, markers.back()->transform().position()), 1.0f);
  }
  EXPECT_EQ(seen, 20);
}

TEST(FlyingEnemy, NoMarkersOrTemplatesMakeNothing) {
  LevelWorld lw;
  lw.loadText(waveScene({100, 100}, 1));
  lw.frames(1);
  gm().SpawnEnemyCarAi();
  EXPECT_TRUE(lw.waveEnemies().empty());
}

// The alternate scene's spawner: one creature waitTime after the first frame, a second one
// 4 s later from saved "Level" 4 on, none without markers.
struct SpawnerCase {
  int savedLevel;
  int markers;
  size_t after3s, after7s;
};

void PrintTo(const SpawnerCase& c, std::ostream* os) {
  *os << "Level " << c.savedLevel << ", " << c.markers << " markers: " << c.after3s << " after 3 s, " << c.after7s << " after 7 s";
}

class CreatureSpawner : public ::testing::TestWithParam<SpawnerCase> {};

TEST_P(CreatureSpawner, SpawnsAtMarkersAfterItsWait) {
  const SpawnerCase& c = GetParam();
  LevelWorld lw;
  lw.prefs().setInt(keys::kLevel, c.savedLevel);
  std::string markers, list;
  for (int i = 0; i < c.markers; ++i) {
    markers += fmt::format(R"({}{{"name": "M{}", "position": [{}, 0, 0]}})", i ? "," : "", i, 10 * i);
    list += fmt::format(R"({}"/Markers/M{}")", i ? "," : "", i);
  }
  lw.loadText(fmt::format(R"({{"objects": [
      {{"name": "Spawner", "components": [{{"type": "SpawnEnemy", "waitTime": 2,
         "LionPrefab": "templates/enemy_placeholder_flying.json", "LionPosition": [{}]}}]}},
      {{"name": "Markers", "children": [{}]}}]}})",
                          list, markers));
  lw.seconds(2.5);
  EXPECT_EQ(lw.waveEnemies().size(), c.after3s);
  lw.seconds(4.0);
  EXPECT_EQ(lw.waveEnemies().size(), c.after7s);
  EXPECT_EQ(SpawnEnemy::instance->position, c.markers > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, CreatureSpawner,
                         ::testing::Values(SpawnerCase{0, 2, 1, 1}, SpawnerCase{3, 1, 1, 1}, SpawnerCase{4, 3, 1, 2},
                                           SpawnerCase{6, 0, 0, 0}),
                         [](const auto& p) { return "level" + std::to_string(p.param.savedLevel) + "_" + std::to_string(p.param.markers) + "_markers"; });

}  // namespace
}  // namespace ironshift::test
