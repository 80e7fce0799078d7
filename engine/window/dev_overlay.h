#pragma once
// The developer overlay (Dear ImGui), shown and hidden with F1: the scene tree with every
// component's reflected fields, live and editable; the time scale; the preference store; the
// log; frame figures; and a console that runs scenario commands. It also shows the player a
// notice when the game has one to give at start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

union SDL_Event;

namespace engine {

class World;
class Window;

// Runs one console line; returns what to print under it.
using ConsoleRunner = std::function<std::string(std::string_view line)>;

class DevOverlay {
 public:
  DevOverlay(World& world, Window& window, ConsoleRunner console = {});
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  void toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  // Feeds an event to the overlay; true when the overlay took it (the game should not see it).
  bool handleEvent(const SDL_Event& e);
  // Draws the overlay over the frame (nothing while hidden), and a notice while it lasts.
  void draw();
  // A line for the player at the top of the screen for `seconds` of real time, over the game
  // whether or not the overlay is shown (a data folder the game cannot save to).
  void showNotice(std::string text, double seconds);
  bool noticeShowing() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool visible_ = false;
};

}  // namespace engine
