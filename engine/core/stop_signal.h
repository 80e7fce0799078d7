#pragma once
// Ctrl-C and SIGTERM end a run cleanly: the handlers only note the signal, and every frame loop
// asks after each frame, unwinds (closing the store, removing a fresh data directory) and exits
// with 128 + the signal's number, as a shell expects of a program the signal ended.

#include <stdexcept>
#include <string>

namespace engine {

// Installs the handlers for SIGINT and SIGTERM. Call it before anything starts SDL, which keeps
// handlers it finds in place.
void installStopSignalHandlers();

// The signal that asked the run to stop, or 0.
int stopSignal();

// The exit status of a run ended by `signal` (130 for SIGINT, 143 for SIGTERM).
inline int stopExitStatus(int signal) { return 128 + signal; }

// "SIGINT", "SIGTERM", or "signal N".
std::string signalName(int signal);

// Thrown out of a frame loop that noticed a stop signal; the caller unwinds to its exit status.
class Stopped : public std::runtime_error {
 public:
  explicit Stopped(int signal);
  int signal() const { return signal_; }
  int exitStatus() const { return stopExitStatus(signal_); }

 private:
  int signal_;
};

// Throws Stopped when a stop signal has come in.
void throwIfStopped();

// Forgets a noted signal and puts the handlers back (tests that raise one on purpose).
void resetStopSignalForTest();

}  // namespace engine
