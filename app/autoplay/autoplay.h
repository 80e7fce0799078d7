#pragma once
// The automated player's command line: `ironshift-autoplay --level 7` plays classic level 7
// (index 6; numbered as the game's --level and the level buttons) with the robot headless and
// prints how it ended (`--mode 2 --custom 1`: custom mode's car; `--mode 3`: free mode's open
// level; `--visit car`: a classic level changing to the car and back); `--scenario FILE` runs a
// script with the robot's words instead.

#include <string>

namespace engine {
class World;
}

namespace ironshift {

// How a played level ended.
struct PlayOutcome {
  enum class Result { Won, Lost, Unfinished };
  Result result = Result::Unfinished;
  bool killed = false;  // lost by the player's death rather than by the clock
  double gameSeconds = 0;
  int points = 0;
  int kills = 0;
  float health = 0;
  std::string summary;  // one line for people
};

// Plays the GamePlay scene already loaded in `world` with the automated player until the win
// or lose dialog shows, or `maxFrames` frames have run. With `trace`, it writes one line a
// second of game time to stdout: what the player did, at whom, its health and points. With
// `visitForm` ("car"), the robot changes into that form once its button is ready and back later.
// With `idle`, nobody plays: the player stands at the spawn and touches nothing (not even the
// objective box), which is how a level's own threat is measured.
PlayOutcome playLoadedLevel(engine::World& world, long maxFrames, bool trace = false, const std::string& visitForm = "",
                            bool idle = false);

// The whole command; returns the exit status (0 won or script passed, 1 lost, unfinished or an
// expectation failed, 2 bad options or a game error).
int autoplayMain(int argc, char** argv);

}  // namespace ironshift
