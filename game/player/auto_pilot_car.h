#pragma once
// The automated player at the wheel of the car form. Its guns hurt enemy robots and its nose
// cannon turrets too; its body runs over foot soldiers, zombies, tanks and the small enemy cars.
// So it goes for the nearest of those: it drives along the streets towards it, with the nitro
// on a long straight run, lines its nose up on a robot or turret and fires volleys with the
// on-screen FIRE button, and rams the others. A car cannot turn on the spot, so it backs round
// onto what stands close off its nose, and off a wall its nose has come up to with the way on
// far round; wedged, it backs out and gets round on the other side; what it cannot finish it
// leaves for a while. It keeps off deadly water, and takes the street's corners wide, as a car
// must.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/handle.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace ironshift {

class CarPilot {
 public:
  float fireRange = 45;    // fires at a robot lined up this close
  float standOff = 18;     // and stops short of it at this distance
  float volleyPause = 0.25f;

  // One frame of driving `car` with the keyboard axes held under `source`; what it did.
  std::string drive(engine::World& world, engine::Object& car, const std::string& source);
  // Lets go of the nitro button.
  void release(engine::World& world);
  // What it went for last, or null.
  engine::Object* target() const { return target_.get(); }

 private:
  // Holds the keyboard's gas (-1 reverse … 1) and wheel, and remembers them.
  void pedals(const std::string& source, float gas, float steer);
  void nitro(engine::World& world, bool on);
  // This frame's driving, before the nitro is pressed or let go.
  std::string decide(engine::World& world, engine::Object& car, const std::string& source);
  // Where to head for `goal` along the streets: the next corner of the path, moved out from
  // the building it turns round by the car's breadth.
  glm::vec3 corner(const std::vector<glm::vec3>& path, const glm::vec3& here, const glm::vec3& goal) const;
  // Whether the first stretch of `path` runs past a spot where the car was wedged again and again
  // (a gap between buildings a robot fits through and a car does not).
  bool throughBlockedSpot(const std::vector<glm::vec3>& path, const glm::vec3& here, double now) const;
  // Whether a fixed wall stands close ahead of the car's nose.
  bool wallAhead(engine::World& world, engine::Object& car, float speed) const;
  bool avoiding(const engine::Object& enemy, double now) const;
  // Wedged: remembers where, and whether it was wedged there a moment ago too.
  void wedged(const glm::vec3& here, double now);
  // The deadly volumes of the level (a touch kills), as ground rectangles, read once.
  struct Area {
    glm::vec2 min, max;
  };
  void scanDeadlyAreas(engine::World& world);
  bool inDeadlyArea(const glm::vec3& p, float margin) const;

  struct Avoided {
    engine::Handle<engine::Object> enemy;
    double until = 0;
  };
  struct Spot {
    glm::vec3 at{0};
    double until = 0;
  };
  engine::Handle<engine::Object> target_;
  std::vector<Avoided> avoided_;
  std::vector<Spot> blocked_;
  std::vector<Area> deadly_;
  bool scanned_ = false;
  double lastWedge_ = -100;
  glm::vec3 lastWedgeAt_{0};
  // Progress over a stretch of pushing: where the stretch began, when, and how long the pedal
  // was down hard since.
  glm::vec3 stretchAt_{0};
  double stretchFrom_ = 0;
  double pushing_ = 0;
  double chasedSince_ = 0;
  float closest_ = 0;  // the nearest it has been to the target since the chase began or last closed in
  double nextVolley_ = 0;
  double stuckSince_ = -1;
  double reverseUntil_ = 0;
  float reverseSteer_ = 1;
  double escapeUntil_ = 0, pullUntil_ = 0;
  float escapeGas_ = -1, escapeSteer_ = 1;
  float lastGas_ = 0, lastSteer_ = 0;
  bool nitroHeld_ = false, wantNitro_ = false;
};

}  // namespace ironshift
