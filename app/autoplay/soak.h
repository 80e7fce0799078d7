#pragma once
// The soak: `ironshift-soak` has the automated player play every mode in turn (classic, mech
// robot, custom in each form, free mode), level after level, in one process and one world, for
// a stretch of game time, and samples the process's memory as it goes. Run under the asan
// build it shows leaks, use-after-frees and growth that only long play brings out.

namespace ironshift {

// The whole command; returns the exit status (0 played to the end, 2 bad options or a game
// error, 128 + the signal when stopped).
int soakMain(int argc, char** argv);

}  // namespace ironshift
