// The street life of a level in the real window: two frames a second apart show the traffic
// driving its lane, a tank turning after the walking robot and a zombie coming for it, and the
// pictures differ where they moved.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "enemies/zombies.h"
#include "scene/object.h"
#include "window/screenshot.h"
#include "window_level.h"

namespace ironshift::test {
namespace {

constexpr const char* kLevel = "/Levels/Level_07";

struct Seen {
  glm::vec3 car{0}, zombie{0};
  float tankYaw = 0;
  bool zombieFound = false;
  engine::Pixels picture;
};

Seen look(engine::World& world, const engine::Pixels& picture) {
  Seen s;
  s.picture = picture;
  if (auto* car = world.find(std::string(kLevel) + "/Traffic_1")) s.car = car->transform().position();
  if (auto* tank = world.find(std::string(kLevel) + "/Classic/Tank_1")) s.tankYaw = tank->transform().eulerAngles().y;
  // The zombie that came first.
  world.forEachObject([&](engine::Object& o) {
    if (!s.zombieFound && o.getComponent<ZombieAI>() && o.activeInHierarchy()) {
      s.zombie = o.transform().position();
      s.zombieFound = true;
    }
  });
  return s;
}

// Pixels whose colour changed visibly between the two pictures.
int changedPixels(const engine::Pixels& a, const engine::Pixels& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto p = a.at(x, y), q = b.at(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++n;
    }
  return n;
}

// Holds W down from 9 s on, so the robot walks and the tank turns after it; until then the
// robot waits near the start, in the zombies' reach.
struct Walker : engine::Component {
  bool pressed = false;
  static void reflect(engine::Reflector<Walker>&) {}
  void onFrame() override {
    if (pressed || world().time().time < 9.0) return;
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w);
    pressed = true;
  }
};

TEST_F(WindowLevel, TrafficATankAndZombiesMoveBetweenTwoFrames) {
  open(6);
  driver<Walker>("Walker");
  std::optional<Seen> first, second;
  // The spawner sends its first zombie 8 s in.
  captureTimes = {9.5, 10.5};
  onCapture = [&](const engine::Pixels& p, double) { (first ? second : first) = look(*world, p); };
  ASSERT_EQ(run(11.0), 0);
  ASSERT_TRUE(first && second) << "no two frames captured";
  engine::savePng(second->picture, data / "street.png");

  EXPECT_GT(glm::distance(first->car, second->car), 3.0f) << "a second of traffic at cruising speed";
  EXPECT_GT(std::abs(second->tankYaw - first->tankYaw), 0.2f) << "the tank turns after the robot";
  ASSERT_TRUE(first->zombieFound && second->zombieFound) << "no zombie by 9.5 s";
  EXPECT_GT(glm::distance(first->zombie, second->zombie), 0.5f) << "the zombie walks";
  EXPECT_GT(changedPixels(first->picture, second->picture), 2000) << "the pictures show the motion";
}

}  // namespace
}  // namespace ironshift::test
