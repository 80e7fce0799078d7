/*
 * Builds the ship from simple shapes under one parent, and a separate object whose three small
 * cameras film it. The shots are aimed by fixed coordinates, not by reference to the ship, so
 * moving or turning it means aiming them again by hand. Both objects become children of the same
 * level object, which gives them a common frame.
 */
#include "ship.h"

#include <utility>

namespace levelgen {

ordered_json enemyShip() {
  auto part = [](const char* name, const char* shape, ordered_json pos, ordered_json size, const char* material) {
    return ordered_json{{"name", name},
                        {"position", std::move(pos)},
                        {"components",
                         {{{"type", "Renderer"}, {"shape", shape}, {"size", std::move(size)},
                           {"materials", {fmt::format("materials/{}.json", material)}}}}}};
  };
  // Parts are placed in the ship's own frame, its long side on x. The 90 degree yaw turns +x to
  // -z, towards the city, so GunFore at x 12 ends up at z 112 - 12 = 100.
  ordered_json ship = {
      {"name", "EnemyShip"},
      {"position", {0.0, 0.0, 112.0}},
      {"rotation", {0.0, 90.0, 0.0}},
      {"components", {{{"type", "CombineChildren"}}}},
      {"children",
       {part("Hull", "box", {0.0, 2.0, 0.0}, {40.0, 4.0, 10.0}, "dark_metal"),
        part("Deck", "box", {0.0, 4.2, 0.0}, {38.0, 0.4, 9.0}, "steel"),
        part("Bridge", "box", {-8.0, 7.5, 0.0}, {8.0, 6.0, 7.0}, "steel"),
        part("BridgeWindows", "box", {-8.0, 9.0, 0.0}, {8.2, 1.2, 7.2}, "glass"),
        part("Funnel", "cylinder", {-2.0, 8.0, 0.0}, {2.5, 7.0, 2.5}, "enemy_armor"),
        part("GunFore", "cylinder", {12.0, 5.2, 0.0}, {3.0, 1.6, 3.0}, "enemy_frame"),
        part("GunAft", "cylinder", {-16.0, 5.2, 0.0}, {3.0, 1.6, 3.0}, "enemy_frame")}}};
  return ship;
}

ordered_json shipCutscene() {
  auto shot = [](int k, ordered_json pos, ordered_json rot) {
    return ordered_json{{"name", fmt::format("ShipShot_{}", k)},
                        {"active", false},
                        {"position", std::move(pos)},
                        {"rotation", std::move(rot)},
                        {"components",
                         {{{"type", "Camera"},
                           {"fieldOfView", 50},
                           {"depth", 5},
                           {"clearColor", "#1a2740"},
                           {"viewportRect", {0.015, 0.38, 0.2, 0.2}}}}}};
  };
  // Yaw 0 looks along +z and 90 along +x: from the first camera the ship's centre is 45 away in x
  // and 27 in z, about 59 degrees, hence 60.
  ordered_json cameras = {shot(0, {-45.0, 14.0, 85.0}, {12.0, 60.0, 0.0}),   // from the shore, bow on
                          shot(1, {0.0, 30.0, 135.0}, {40.0, 180.0, 0.0}),   // from above the water
                          shot(2, {30.0, 6.0, 100.0}, {0.0, -60.0, 0.0})};  // low on its far side
  // A further shot needs its name and its time added to these two lists as well as its camera
  // above.
  return {{"name", "ShipCutscene"},
          {"components",
           {{{"type", "Cutscenecontroller_ShipLevel"},
             {"cutscene", {"ShipShot_0", "ShipShot_1", "ShipShot_2"}},
             {"time", {3.0, 3.0, 3.0}}}}},
          {"children", cameras}};
}

}  // namespace levelgen
