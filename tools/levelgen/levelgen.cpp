// Writes the level set of the game scene: the "Levels" parent with one level object per
// index, each with its LevelStats (time limit, points target and objective rising with the
// index), its pickups and streets, the route it teaches if any, and one group of standing
// enemies per mode (ModeContent), rising in number and bite with the index. Free mode plays
// level object 0, which holds its open level's group too. The output is committed as
// content/templates/level_set.json; run this again after changing the rules:
//
//   cmake --build build/<dir> --target levelgen && build/<dir>/bin/levelgen content/templates/level_set.json

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "difficulty.h"
#include "enemies.h"
#include "hazards.h"
#include "level_json.h"
#include "objectives.h"
#include "routes.h"
#include "ship.h"
#include "streets.h"
#include "vehicles_and_flyers.h"

namespace levelgen {

namespace {

// Every mode plays the same level objects; free mode starts the first of them.
constexpr int kClassicMode = 0;

// Free mode's open level is as crowded as level 21 of the modes, with every kind in it.
constexpr int kFreeModeStrength = 20;

constexpr const char* kFreeModeText =
    "FREE MODE: no target to reach. Roam the city, destroy every enemy you find and collect golds.";

// Pickups sit on a ring around the player's spawn area; each level turns the ring a little,
// and later levels carry more of them.
ordered_json pickups(int index) {
  ordered_json list = ordered_json::array();
  const int health = 1 + index % 3;
  const int gifts = index == 4 ? 3 : 1 + index / 10;
  auto place = [&](const char* tmpl, const std::string& name, int k, int count, double radius, double height) {
    // The gift boxes of the fifth level lie on its checkpoints.
    const double a = index == 4 && radius > 20 ? kTau * k / 4.0 : 0.37 * index + kTau * k / count;
    list.push_back({{"template", tmpl}, {"name", name}, {"position", at(radius, a, height)}});
  };
  for (int k = 0; k < health; ++k)
    place("templates/pickup_health.json", fmt::format("HealthPickup_{}", k + 1), k, health, 14.0, 1.0);
  for (int k = 0; k < gifts; ++k)
    place("templates/pickup_gift.json", fmt::format("GiftBox_{}", k + 1), k, gifts, 22.0, 0.6);
  return list;
}

// A mode's group with what it says as the level starts. Free mode's (strength above the
// index) says nothing: its text states the crowd. An alert and a prompted objective would
// replace each other in the prompt, so the alert carries the objective after it.
ordered_json groupWithMessages(int index, int strength, const Profile& p) {
  ordered_json group = modeGroup(strength, p);
  for (ordered_json kind : {vehiclesAndFlyers(index, p.modes.front()), wreckingBalls(index, p.modes.front())})
    for (auto& thing : kind) group["children"].push_back(std::move(thing));
  if (strength != index) return group;
  ordered_json alert = arrivalAlert(strength, p);
  if (!alert.is_null() && index >= kFirstPromptedObjective) {
    alert["components"][0]["EnableMessage"] =
        alert["components"][0]["EnableMessage"].get<std::string>() + " " + objectiveText(index, p);
  } else {
    group["children"].push_back(objectiveSender(index, p));
  }
  if (!alert.is_null()) group["children"].push_back(std::move(alert));
  return group;
}

ordered_json level(int index) {
  ordered_json stats = {{"type", "LevelStats"},
                        {"showtext", false},  // each mode's group sends its own objective
                        {"time", timeLimit(index)},
                        {"pointsToWin", pointsToWin(index)},
                        {"message", objectiveText(index, modeProfiles().front())},
                        {"freemode", kFreeModeText}};
  ordered_json out = {{"name", fmt::format("Level_{:02}", index + 1)},
                      {"active", false},
                      // Only the level played is ever built: the others stay data.
                      {"deferChildren", true},
                      {"components", ordered_json::array({stats})},
                      {"children", pickups(index)}};
  auto& children = out["children"];
  if (ordered_json route = checkpointRoute(index); !route.is_null()) children.push_back(std::move(route));
  if (index == kShipLevel) {
    children.push_back(enemyShip());
    children.push_back(shipCutscene());
  }
  for (auto& thing : streets(index)) children.push_back(std::move(thing));
  for (auto& hazard : playerHazards(index, kClassicMode)) children.push_back(std::move(hazard));
  for (auto& thing : trafficSpawner(index)) children.push_back(std::move(thing));
  for (const Profile& p : modeProfiles()) children.push_back(groupWithMessages(index, index, p));
  if (index == 0) children.push_back(groupWithMessages(index, kFreeModeStrength, freeModeProfile()));
  return out;
}

// The target stays the waves' to reach: what stands in a level never pays half of it.
bool checkTargets() {
  for (int i = 0; i < kLevelCount; ++i)
    for (const Profile& p : modeProfiles())
      if (standingPoints(standing(i, p)) * 2 > pointsToWin(i)) {
        std::fprintf(stderr, "levelgen: level index %d, %s: standing enemies pay %d of the %d points target\n", i,
                     p.group.c_str(), standingPoints(standing(i, p)), pointsToWin(i));
        return false;
      }
  return true;
}

}  // namespace

}  // namespace levelgen

int main(int argc, char** argv) {
  using namespace levelgen;
  if (argc != 2) {
    std::fprintf(stderr, "usage: levelgen OUTPUT.json\n");
    return 2;
  }
  if (!checkTargets()) return 1;
  ordered_json levels = ordered_json::array();
  for (int i = 0; i < kLevelCount; ++i) levels.push_back(level(i));
  ordered_json root = {{"name", "Levels"}, {"children", levels}};
  std::ofstream out(argv[1], std::ios::binary);
  out << root.dump(1) << '\n';
  if (!out) {
    std::fprintf(stderr, "levelgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
