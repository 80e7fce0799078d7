// Writes the level set of the game scene: the "Levels" parent with one level object per
// index, each with its LevelStats (time limit, points target and objective rising with the
// index) and its own pickups. The output is committed as content/templates/level_set.json;
// run this again after changing the rules below:
//
//   cmake --build build/<dir> --target levelgen && build/<dir>/bin/levelgen content/templates/level_set.json

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

constexpr int kLevelCount = 50;
constexpr int kPointsPerRobot = 500;

// Every level pays one enemy robot more than the one before.
int pointsToWin(int index) { return kPointsPerRobot * (index + 1); }
// Two minutes for the first level, ten seconds more for every level after it.
double timeLimit(int index) { return 120.0 + 10.0 * index; }

std::string clock(double seconds) {
  const int s = static_cast<int>(seconds);
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

// The first five levels teach through the objective box; later ones state the target.
std::string objective(int index) {
  const int points = pointsToWin(index);
  switch (index) {
    case 0:
      return fmt::format("Welcome, pilot. Follow the arrow through the three checkpoints; enemy robots are on "
                         "their way. Destroy one to earn {} points. Close this box when you are ready.", points);
    case 1:
      return fmt::format("Every enemy robot you destroy pays 500 points and 500 golds, and another one "
                         "comes after it. Reach {} points.", points);
    case 2:
      return fmt::format("Watch the clock: for the last 30 seconds it warns you. Reach {} points in {}.",
                         points, clock(timeLimit(index)));
    case 3:
      return fmt::format("Green packs store health: press the health button to spend one for 25 health. "
                         "The car transformation is yours from now on. Reach {} points.", points);
    case 4:
      return fmt::format("Gift boxes pay 50 golds. From the next level on the enemies come without warning. "
                         "Reach {} points.", points);
    default:
      return fmt::format("Destroy enemy robots worth {} points in {}.", points, clock(timeLimit(index)));
  }
}

constexpr const char* kFreeModeText =
    "FREE MODE: no target to reach. Roam the city, destroy every enemy you find and collect golds.";

// Pickups sit on a ring around the player's spawn area; each level turns the ring a little,
// and later levels carry more of them.
ordered_json pickups(int index) {
  ordered_json list = ordered_json::array();
  const int health = 1 + index % 3;
  const int gifts = 1 + index / 10;
  auto place = [&](const char* tmpl, const std::string& name, int k, int count, double radius, double height) {
    const double a = 0.37 * index + 6.283185307179586 * k / count;
    // Rounded to centimetres so the file reads well.
    auto cm = [](double v) { return std::round(v * 100.0) / 100.0; };
    list.push_back({{"template", tmpl},
                    {"name", name},
                    {"position", {cm(radius * std::cos(a)), height, cm(radius * std::sin(a))}}});
  };
  for (int k = 0; k < health; ++k)
    place("templates/pickup_health.json", fmt::format("HealthPickup_{}", k + 1), k, health, 14.0, 1.0);
  for (int k = 0; k < gifts; ++k)
    place("templates/pickup_gift.json", fmt::format("GiftBox_{}", k + 1), k, gifts, 22.0, 0.6);
  return list;
}

// The first level leads the player through three checkpoints with an arrow above the start.
ordered_json checkpointRoute() {
  auto marker = [](int k, double x, double z) {
    return ordered_json{
        {"name", fmt::format("Checkpoint_{}", k)},
        {"position", {x, 0.0, z}},
        {"components",
         {{{"type", "Checkpoint"}},
          {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {6.0, 6.0, 6.0}}, {"center", {0.0, 3.0, 0.0}}},
          {{"type", "Renderer"}, {"shape", "cylinder"}, {"size", {6.0, 0.2, 6.0}}, {"materials", {"materials/glow_orange.json"}}}}}};
  };
  ordered_json arrow = {
      {"name", "Arrow"},
      {"position", {0.0, 7.0, 0.0}},
      {"components", {{{"type", "LookAtTargetController"}, {"smooth", true}, {"damping", 4.0}}}},
      {"children",
       {{{"name", "Tip"},
         {"rotation", {90.0, 0.0, 0.0}},
         {"components", {{{"type", "Renderer"}, {"shape", "cone"}, {"size", {1.0, 2.0, 1.0}}, {"materials", {"materials/yellow.json"}}}}}}}}};
  return {{"name", "CheckpointRoute"},
          {"components",
           {{{"type", "CheckpointController"},
             {"Arrow", "Arrow"},
             {"CheckpointsList", {"Checkpoint_1", "Checkpoint_2", "Checkpoint_3"}}}}},
          {"children", {arrow, marker(1, 0, 25), marker(2, 25, 25), marker(3, 25, 0)}}};
}

ordered_json level(int index) {
  ordered_json stats = {{"type", "LevelStats"},
                        {"showtext", index <= 4},
                        {"time", timeLimit(index)},
                        {"pointsToWin", pointsToWin(index)},
                        {"message", objective(index)},
                        {"freemode", kFreeModeText}};
  ordered_json out = {{"name", fmt::format("Level_{:02}", index + 1)},
          {"active", false},
          {"components", ordered_json::array({stats})},
          {"children", pickups(index)}};
  if (index == 0) out["children"].push_back(checkpointRoute());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: levelgen OUTPUT.json\n");
    return 2;
  }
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
