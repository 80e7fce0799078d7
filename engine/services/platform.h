#pragma once
// The small platform services: toasts, opening an address in the browser, quitting, and the
// graphics quality level.

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A short message to the player. Off a phone it is a log line with exactly the message, and
// drawn on screen for a while when the services are asked to (Services::setToastsOnScreen).
class Toast {
 public:
  static void show(const std::string& message, bool isLong);
};

// Opens web addresses only: http:// or https:// with a host, no spaces or control
// characters. Anything else (file:, javascript:, intent:, ...) is refused and logged. The
// address goes to SDL_OpenURL, which starts the desktop's opener directly, never a shell.
class UrlOpener {
 public:
  // With `live` false (headless) accepted addresses are logged and recorded, not opened.
  explicit UrlOpener(bool live) : live_(live) {}
  // True when the address was accepted. An empty address does nothing.
  bool open(const std::string& url);
  static bool acceptable(const std::string& url);
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool live_;
  std::vector<std::string> opened_;
};

// The graphics quality levels, by index, and the one in use.
class QualitySettings {
 public:
  const std::vector<std::string>& names() const { return names_; }
  int level() const { return level_; }
  // Clamped to the known levels; tells the listener.
  void setLevel(int index);
  // Called with the new level on every setLevel (the renderer follows it, the store keeps it).
  std::function<void(int)> onChange;

 private:
  std::vector<std::string> names_ = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int level_ = 2;
};

}  // namespace engine
