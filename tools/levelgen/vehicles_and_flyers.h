#pragma once
// Placements of the enemies that only the weapons' hit message can hurt (enemy cars, enemy
// jeeps, armed cars, tower guns, flying dragons) and of the traffic spawner that keeps pooled
// cars on the ring road. Each function takes the level
// index (0-49) and the game mode (0 classic, 1 mech robot, 2 custom, 3 free) and returns the
// objects to add under that mode's group of the level (the traffic spawner: under the level
// object, for every mode); an empty array where the kind has no place.
//
// The city they assume: buildings on a ring of radius 53-67, the ring road's lanes
// "LaneOuter" and "LaneInner" (radius 79 and 74) from the second level on, tanks at 104 and
// droids at 96 beyond them.

#include <nlohmann/json.hpp>

namespace levelgen {

using nlohmann::ordered_json;

ordered_json enemyCars(int index, int mode);
ordered_json enemyJeeps(int index, int mode);
ordered_json armedCars(int index, int mode);
ordered_json towerGuns(int index, int mode);
// Flying dragons stand in none of these groups: a dragon makes straight for the start and would
// burn a player still reading the objective box. They come as the game sends them, when an
// enemy car is destroyed or the dragon form takes off (difficulty.h places the dragon form's).
ordered_json trafficSpawner(int index);

// The enemies above, in that order: what a mode's group holds besides its standing enemies.
ordered_json vehiclesAndFlyers(int index, int mode);

}  // namespace levelgen
