#include "core/stop_signal.h"

#include <csignal>

#include <signal.h>

namespace engine {
namespace {

volatile std::sig_atomic_t noted = 0;

extern "C" void noteStopSignal(int signal) { noted = signal; }

void install(int signal) {
  struct sigaction action {};
  action.sa_handler = noteStopSignal;
  sigemptyset(&action.sa_mask);
  // The handler stays: `timeout` sends its signal twice (to the run and to its group), and the
  // second must not cut short the clean end the first asked for.
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void installStopSignalHandlers() {
  install(SIGINT);
  install(SIGTERM);
}

int stopSignal() { return noted; }

std::string signalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(signal);
  }
}

Stopped::Stopped(int signal) : std::runtime_error("stopped by " + signalName(signal)), signal_(signal) {}

void throwIfStopped() {
  if (const int s = noted) throw Stopped(s);
}

void resetStopSignalForTest() {
  noted = 0;
  installStopSignalHandlers();
}

}  // namespace engine
