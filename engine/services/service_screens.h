#pragma once
// What the phone itself draws over the game: the rewarded video while it plays (a full-screen
// panel with its countdown and a close button, in place of the network's own player) and the
// toasts asked for on screen. Each is a root object kept across scene loads, made when it is
// needed and destroyed when it is not; the paths are /AdVideo (children Title, Countdown,
// Close) and /Toasts.

#include <string>
#include <vector>

#include "core/handle.h"
#include "core/subsystem.h"

namespace engine {

class World;
class Object;
class Services;
class Text;

class ServiceScreens : public Subsystem {
 public:
  ServiceScreens(World& world, Services& services);

  // After the services delivered the frame's ad events.
  void beginFrame() override;

  // How long a toast stays on screen, in real seconds, as the phone's short and long toasts.
  static constexpr double kShortToast = 2.0;
  static constexpr double kLongToast = 3.5;
  // Toasts on screen at once; an older one makes room for a newer.
  static constexpr size_t kMaxToasts = 4;

 private:
  void syncVideo();
  void syncToasts();
  Object& makeCanvas(const std::string& name, int sortOrder);

  World& world_;
  Services& services_;
  Handle<Object> video_;
  Handle<Text> countdown_;
  Handle<Object> toastRoot_;
  struct Shown {
    Handle<Object> object;
    double until;
  };
  std::vector<Shown> toasts_;
};

}  // namespace engine
