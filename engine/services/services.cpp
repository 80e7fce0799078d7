#include "services/services.h"

#include "core/world.h"
#include "log/log.h"
#include "store/preference_store.h"

namespace engine {

Services* Services::current_ = nullptr;

Services::Services(World& world, AdSettings ads, bool live) : world_(world), ads_(std::move(ads)), urls_(live) {
  current_ = this;
}

Services::~Services() {
  if (current_ == this) current_ = nullptr;
}

Analytics& Services::analytics() {
  // The data directory is the preference store's, once the game has opened it.
  if (analytics_.dataDirectory().empty()) {
    try {
      analytics_.setDataDirectory(world_.prefs().filePath().parent_path());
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

void Services::requestToast(std::string text, bool isLong) {
  if (toastsOnScreen_) toasts_.push_back({std::move(text), isLong});
}

void Services::beginFrame() {
  ads_.deliver(world_.time().realTime);
  syncPause();
}

void Services::draw() { syncPause(); }

// A video on screen covers the game as the phone's ad screen would: the game pauses from the
// next frame on (a video shown during a frame lets that frame finish) until the video closes.
void Services::syncPause() { world_.time().applicationPaused = ads_.showing(); }

}  // namespace engine
