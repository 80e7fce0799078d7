// GameManager: the first wave, replacements and flying enemies.

#include <glm/geometric.hpp>

#include "core/world.h"
#include "level/game_manager.h"
#include "level/spawn_location.h"
#include "log/log.h"

namespace ironshift {

namespace {

// The wave draws spawn points at least this far from the player.
constexpr float kMinSpawnDistance = 50.0f;

// Makes a copy of `tmpl` at the spawn point and tags it with the point's index.
engine::Object* spawnAt(engine::World& world, const engine::Template& tmpl, engine::Object& point, int index) {
  engine::Object& made = world.instantiate(tmpl, point.transform().position(), point.transform().rotation());
  if (auto* where = made.getComponent<SpawnLocation>()) where->SetIndex(index);
  return &made;
}

}  // namespace

void GameManager::SpawnEnemy() {
  if (spawnOnce) {
    spawnOnce = false;
    if (alwaysActiveEnemies < 1) return;
  } else {
    alwaysActiveEnemies = 1;
  }
  if (!spawnPoints) return;
  const size_t slots = static_cast<size_t>(alwaysActiveEnemies);
  // Arrays made for a smaller wave grow as the wave did; a new slot starts at point 0, as
  // the first-frame arrays do.
  if (randomPoints.size() < slots) randomPoints.resize(slots, 0);
  if (spawnedEnemy.size() < slots) spawnedEnemy.resize(slots);

  // The last spawn point is never drawn.
  const int drawable = static_cast<int>(spawnPoints->childCount()) - 1;
  const glm::vec3 player = activePlayer ? activePlayer->transform().position() : glm::vec3(0.0f);
  for (size_t i = 0; i < slots; ++i) {
    // Drawing until a point qualifies picks uniformly among the qualifying points; taking one
    // of them directly does the same and cannot loop forever when none qualifies.
    std::vector<int> free;
    for (int p = 0; p < drawable; ++p) {
      engine::Object* point = spawnPoints->child(static_cast<size_t>(p));
      if (glm::distance(point->transform().position(), player) > kMinSpawnDistance && CheckSpawnRand(p))
        free.push_back(p);
    }
    if (free.empty()) {
      engine::log::warning("GameManager: no free spawn point more than 50 units from the player; the wave "
                           "stops at {} of {} enemies", i, slots);
      return;
    }
    const int index = free[static_cast<size_t>(world().random().range(0, static_cast<int>(free.size())))];
    randomPoints[i] = index;
    if (randomEnemy >= 0 && static_cast<size_t>(randomEnemy) < enemies.size() && enemies[static_cast<size_t>(randomEnemy)]) {
      spawnedEnemy[i] = spawnAt(world(), *enemies[static_cast<size_t>(randomEnemy)],
                                *spawnPoints->child(static_cast<size_t>(index)), index);
    } else {
      engine::log::error("GameManager: enemy template {} is missing ({} templates)", randomEnemy, enemies.size());
    }
    randomEnemy = world().random().range(0, enemyCounter);
  }
}

bool GameManager::CheckSpawnRand(int randspawn) const {
  for (int p : randomPoints)
    if (p == randspawn) return false;
  return true;
}

void GameManager::SpawnEnemyOnce(int /*spawnValue*/) {
  if (spOnce) {
    spOnce = true;
    return;
  }
  const int drawable = spawnPoints ? static_cast<int>(spawnPoints->childCount()) - 1 : 0;
  spawnCounter = world().random().range(0, drawable);
  randomEnemy = world().random().range(0, enemyCounter);
  if (num < alwaysActiveEnemies) {
    const auto t = static_cast<size_t>(randomEnemy);
    if (!spawnPoints || spawnPoints->childCount() == 0) {
      engine::log::error("GameManager: spawnPoints has no spawn points; no replacement enemy");
    } else if (t >= enemies.size() || !enemies[t]) {
      engine::log::error("GameManager: enemy template {} is missing ({} templates)", randomEnemy, enemies.size());
    } else {
      engine::Object* made = spawnAt(world(), *enemies[t], *spawnPoints->child(static_cast<size_t>(spawnCounter)),
                                     spawnCounter);
      // The slot is the template index; the array grows rather than writing past its end.
      if (spawnedEnemy.size() <= t) spawnedEnemy.resize(t + 1);
      spawnedEnemy[t] = made;
      spawnCounter += 1;
    }
  }
  spOnce = true;
}

void GameManager::SpawnEnemyCarAi() {
  if (CarSpawnAi.empty() || FlyingEnemy.empty()) {
    engine::log::warning("GameManager: no car markers or no flying enemy templates; no flying enemy");
    return;
  }
  // The last marker is never drawn, and only the first two templates.
  const int marker = world().random().range(0, static_cast<int>(CarSpawnAi.size()) - 1);
  const int tmpl = world().random().range(0, 2);
  const auto& where = CarSpawnAi[static_cast<size_t>(marker)];
  if (static_cast<size_t>(tmpl) >= FlyingEnemy.size() || !FlyingEnemy[static_cast<size_t>(tmpl)] || !where) {
    engine::log::warning("GameManager: flying enemy template {} or car marker {} is missing", tmpl, marker);
    return;
  }
  world().instantiate(*FlyingEnemy[static_cast<size_t>(tmpl)], where->transform().position(),
                      where->transform().rotation());
}

}  // namespace ironshift
