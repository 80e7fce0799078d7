#include "services/services.h"

#include "core/world.h"
#include "log/log.h"
#include "store/preference_store.h"

namespace engine {

Services* Services::current_ = nullptr;

Services::Services(World& world, AdSettings ads, bool live) : world_(world), ads_(std::move(ads)), urls_(live) {
  ads_.setPresentsVideo(live);
  current_ = this;
}

Services::~Services() {
  if (current_ == this) current_ = nullptr;
}

Analytics& Services::analytics() {
  // The data directory is the preference store's, once the game has opened it, unless nothing
  // can be saved there this run.
  if (analytics_.dataDirectory().empty()) {
    try {
      if (world_.prefs().saves()) analytics_.setDataDirectory(world_.prefs().filePath().parent_path());
    } catch (const Error&) {
      // No store (tests without a data directory): events go to the log only.
    }
  }
  return analytics_;
}

void Services::progressionEvent(ProgressionStatus status, const std::string& name) {
  analytics().progressionEvent(status, name, world_.time().realTime);
}

void Services::quit() {
  if (!quit_) log::info("quit requested");
  quit_ = true;
}

void Services::beginFrame() { ads_.deliver(world_.time().realTime); }

}  // namespace engine
