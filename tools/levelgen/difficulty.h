#pragma once
// How hard a level is: its clock and target (the same for every mode of an index) and, per
// mode, what stands in it and how hard that bites. The numbers rise with the index; the
// automated player's runs (docs/balance.md) are how they were chosen.

#include <string>
#include <vector>

namespace levelgen {

inline constexpr int kLevelCount = 50;
inline constexpr int kPointsPerRobot = 500;

// Every level pays one enemy robot more than the one before.
int pointsToWin(int index);
// Two minutes for the first level, ten seconds more for every level after it.
double timeLimit(int index);

// What one mode's group of a level holds, as scales of the classic curve.
struct Profile {
  std::string group;          // the ModeContent group's name
  std::vector<int> modes;     // the saved "mode" values it stands in
  std::vector<int> customs;   // custom forms it is for (empty: all)
  double count = 1.0;         // scale of the standing counts
  double fire = 1.0;          // scale of the fire intervals (above 1: slower)
  bool tanks = true;          // whether tanks stand in it (the mech's weapons cannot hurt them)
  int fliersFrom = -1;        // index from which flying dragons circle in it (-1: never)
  int secondFlierAfter = 15;  // levels after that from which a second one does
  int armedCarsFrom = -1;     // index from which armed enemy cars drive in (-1: never)
  double droids = 1.0;        // scale of the droids' count (they come for the player)
};

// The groups of the three level modes: classic, mech, and custom mode's dragon, car and lion.
const std::vector<Profile>& modeProfiles();
// Free mode's open level (level object 0).
const Profile& freeModeProfile();

// What stands in a level besides the waves.
struct Standing {
  int robots = 0;
  int gunners = 0;
  int turrets = 0;
  int tanks = 0;     // beyond the spawn ring
  int droids = 0;    // coming for the player from outside
  int fliers = 0;    // flying dragons
  int armedCars = 0; // enemy cars that send a flying dragon when destroyed
};
Standing standing(int index, const Profile& p);
// Points the standing enemies pay when all are destroyed.
int standingPoints(const Standing& s);

// Fire intervals (seconds) and ranges (squared distances, as the enemies compare them).
double gunnerFireInterval(int index, const Profile& p);
double turretFireInterval(int index, const Profile& p);
double tankFireInterval(int index, const Profile& p);
double droidFireInterval(int index, const Profile& p);
double gunnerRange(int index);
double turretRange(int index);
double tankRange(int index);

}  // namespace levelgen
