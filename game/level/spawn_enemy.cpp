/*
 * Spawns a prefab at a random marker waitTime seconds after the first frame. When the stored level
 * is above 3, FleshAwake runs again after 4 seconds and starts the same wait once more, so a
 * waitTime of 2 gives spawns at about 2 and 6 seconds.
 */
#include "level/spawn_enemy.h"

#include "core/world.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<SpawnEnemy> SpawnEnemy::instance;

void SpawnEnemy::onFirstFrame() {
  levelvalue = world().prefs().getInt(keys::kLevel, 0);
  FleshAwake();
  if (levelvalue > 3) invoke("FleshAwake", 4.0f);
}

void SpawnEnemy::FleshAwake() { invoke("enemySpawn", waitTime); }

void SpawnEnemy::enemySpawn() {
  const int markers = static_cast<int>(LionPosition.size());
  value = world().random().range(0, markers);
  // Becomes 1 when there is at least one marker and 0 otherwise, so the next check keeps an empty
  // list from being indexed.
  position = markers >= 1 ? 1 : markers;
  if (position < 1 || !LionPrefab) return;
  const auto& marker = LionPosition[static_cast<size_t>(value)];
  if (!marker) return;
  world().instantiate(*LionPrefab, marker->transform().position(), marker->transform().rotation());
}

void SpawnEnemy::InstntiateNext() { value = world().random().range(0, static_cast<int>(LionPosition.size())); }

}  // namespace ironshift
