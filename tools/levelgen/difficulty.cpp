#include "difficulty.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr int kGunnerPoints = 100;
constexpr int kTurretPoints = 200;
constexpr int kTankPoints = 300;
constexpr int kDroidPoints = 500;
constexpr int kFlierPoints = 400;
constexpr int kArmedCarPoints = 500;

// A scaled count keeps at least one of a kind the curve places, unless the scale leaves the
// kind out altogether.
int scaled(int n, double scale) {
  return n == 0 || scale <= 0 ? 0 : std::max(1, static_cast<int>(std::lround(n * scale)));
}
double squared(double v) { return v * v; }

}  // namespace

int pointsToWin(int index) { return kPointsPerRobot * (index + 1); }
double timeLimit(int index) { return 120.0 + 10.0 * index; }

const std::vector<Profile>& modeProfiles() {
  // The robot fights everything; the mech leaves tanks be; the custom forms fight alone with
  // fewer and slower guns, each among the enemies of its kind of play.
  static const std::vector<Profile> profiles = {
      {"Classic", {0}, {}, 1.0, 1.0, true, -1, 15, -1, 1.0},
      {"Mech", {1}, {}, 1.0, 1.0, false, -1, 15, -1, 1.0},
      // A flier comes for the dragon from index 10 on, so that one who stands still is found;
      // never a second, which would outfly it.
      {"Dragon", {2}, {0}, 0.25, 1.8, false, 10, kLevelCount, -1, 0.75},
      // No armed cars for the car: the flier a destroyed one sends is out of its reach. Twice
      // the other forms' standing enemies and every droid: the car runs droids and foot
      // soldiers down and shoots robots near the centre faster than it reaches the waves at
      // the edge, so the later levels' targets stay in its reach as their fire grows. That fire
      // a little quicker than the other forms': with both guns reaching their mark the car
      // kept most of its health through the last blocks.
      {"Car", {2}, {1}, 0.5, 1.7, false, -1, 15, -1, 1.0},
      // No droids for the lion: its claws and guns cannot hurt them, and one that follows it
      // wears it down over a whole level.
      {"Lion", {2}, {2}, 0.25, 1.8, false, -1, 15, -1, 0.0},
  };
  return profiles;
}

const Profile& freeModeProfile() {
  static const Profile free{"FreeMode", {3}, {}, 1.0, 1.2, true, 0, 15, 0, 1.0};
  return free;
}

Standing standing(int index, const Profile& p) {
  Standing s;
  if (index >= 2) {
    s.robots = scaled(std::min(1 + index / 10, 5), p.count);
    s.gunners = scaled(std::min(1 + index / 5, 8), p.count);
    s.turrets = index < 6 ? 0 : scaled(std::min(1 + (index - 6) / 8, 5), p.count);
    s.tanks = !p.tanks || index < 4 ? 0 : scaled(std::min(1 + (index - 4) / 15, 3), p.count);
    s.droids = index < 6 ? 0 : scaled(std::min(1 + (index - 6) / 12, 3), p.droids);
  }
  if (p.fliersFrom >= 0 && index >= p.fliersFrom) s.fliers = std::min(1 + (index - p.fliersFrom) / p.secondFlierAfter, 2);
  if (p.armedCarsFrom >= 0 && index >= p.armedCarsFrom) s.armedCars = std::min(1 + (index - p.armedCarsFrom) / 15, 2);
  return s;
}

int standingPoints(const Standing& s) {
  return s.robots * kPointsPerRobot + s.gunners * kGunnerPoints + s.turrets * kTurretPoints + s.tanks * kTankPoints +
         s.droids * kDroidPoints + s.fliers * kFlierPoints + s.armedCars * kArmedCarPoints;
}

// Gunners and turrets shoot faster and see further as the index rises.
double gunnerFireInterval(int index, const Profile& p) { return p.fire * std::max(0.6, 1.2 - 0.015 * index); }
double turretFireInterval(int index, const Profile& p) { return p.fire * std::max(0.9, 1.6 - 0.015 * index); }
double tankFireInterval(int index, const Profile& p) { return p.fire * std::max(2.8, 3.8 - 0.02 * index); }
double droidFireInterval(int index, const Profile& p) { return p.fire * std::max(1.2, 2.2 - 0.02 * index); }
double gunnerRange(int index) { return squared(std::min(45.0, 35.0 + 0.25 * index)); }
double turretRange(int index) { return squared(std::min(50.0, 40.0 + 0.25 * index)); }
double tankRange(int index) { return squared(std::min(40.0, 32.0 + 0.15 * index)); }

}  // namespace levelgen
