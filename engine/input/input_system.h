#pragma once
// The input concern: keys, mouse, fingers, gamepads and on-screen controls folded into named
// virtual axes and buttons. Device events come in through handleEvent (the window's event
// loop feeds every SDL_Event it polls) or the direct calls below (scripts, tests); beginFrame
// turns what happened since the last frame into this frame's "just pressed / just released".

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "core/subsystem.h"
#include "input/bindings.h"

union SDL_Event;

namespace engine {

class World;

// One finger on the screen (the mouse's left button is finger -1).
struct Touch {
  int finger = 0;
  glm::vec2 position{0.0f};
};

class InputSystem : public Subsystem {
 public:
  InputSystem(World& world, InputBindings bindings);
  ~InputSystem() override;

  // --- What the game asks ---
  // A named axis: scripted value if held by a script, else keys + gamepad + on-screen controls
  // (clamped to -1..1); mouse axes give this frame's motion scaled.
  float axis(std::string_view name) const;
  bool button(std::string_view name) const;
  bool buttonDown(std::string_view name) const;
  bool buttonUp(std::string_view name) const;
  // Keys by SDL name ("Escape", "Space", "A"); unknown names read as not pressed.
  bool key(std::string_view name) const;
  bool keyDown(std::string_view name) const;
  bool keyUp(std::string_view name) const;
  // The primary pointer: the left mouse button, or else the first finger down.
  bool pointerHeld() const;
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  glm::vec2 pointerPosition() const;
  const std::vector<Touch>& touches() const { return touches_; }
  glm::vec2 mousePosition() const { return mousePos_; }
  glm::vec2 mouseDelta() const { return mouseDelta_; }

  // --- Feeding it ---
  // Every SDL event of the window's loop: keys, mouse, fingers, gamepads, focus.
  void handleEvent(const SDL_Event& e);
  void pressKey(int scancode);
  void releaseKey(int scancode);
  // Virtual buttons are held while any source holds them (a key, a pad, a touch control, a
  // script); `source` names the holder.
  void pressButton(std::string_view name, std::string_view source);
  void releaseButton(std::string_view name, std::string_view source);
  // An on-screen control's contribution to an axis (0 removes it).
  void setVirtualAxis(std::string_view name, std::string_view source, float value);
  // A script holds the axis at `value` until changed; nullopt lets go.
  void holdAxis(std::string_view name, std::optional<float> value);
  // Pointer events; fingers reach the UI (buttons, on-screen controls) at the next beginFrame.
  void pointerPress(int finger, glm::vec2 p);
  void pointerMove(int finger, glm::vec2 p);
  void pointerRelease(int finger, glm::vec2 p);
  void mouseMotion(glm::vec2 position, glm::vec2 delta);
  // Lets go of everything (focus lost): no key or button stays stuck.
  void releaseAll();

  // Opens the gamepads already plugged in and loads SDL's mapping database when present.
  void openGamepads();
  const InputBindings& bindings() const { return bindings_; }

  void beginFrame() override;

  // The input system of the running game, for the static Input calls.
  static InputSystem* current() { return current_; }

 private:
  struct Edge {
    bool pendingDown = false, pendingUp = false, down = false, up = false;
    void roll() {
      down = pendingDown;
      up = pendingUp;
      pendingDown = pendingUp = false;
    }
  };
  struct ButtonState {
    std::set<std::string, std::less<>> holders;
    Edge edge;
  };
  struct AxisState {
    float keys = 0;  // smoothed keyboard value
    std::map<std::string, float, std::less<>> virtualValues;
    std::optional<float> held;
  };
  struct Pad;
  struct PointerOp {
    enum Kind { Press, Move, Release } kind;
    int finger;
    glm::vec2 p;
  };

  float keyTarget(const AxisBinding& b) const;
  float padValue(const AxisBinding& b) const;
  const Edge* keyEdge(std::string_view name) const;
  void padButton(int instance, int button, bool down);
  void padAdded(int deviceIndex);
  void padRemoved(int instance);
  int fingerIdFor(long long touchId, long long fingerId, bool create);
  void dispatchPointers();

  World& world_;
  InputBindings bindings_;
  std::unordered_map<int, bool> keysHeld_;
  std::unordered_map<int, Edge> keyEdges_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, AxisState, std::less<>> axes_;
  std::set<int> mouseButtons_;
  glm::vec2 mousePos_{0.0f}, mouseDeltaAcc_{0.0f}, mouseDelta_{0.0f};
  std::vector<Touch> touches_;
  bool mouseHeld_ = false;
  bool pendingPointerDown_ = false, pendingPointerUp_ = false, pointerDown_ = false, pointerUp_ = false;
  std::vector<PointerOp> pointerOps_;
  std::map<std::pair<long long, long long>, int> fingerIds_;
  int nextFinger_ = 0;
  std::map<int, std::unique_ptr<Pad>> pads_;
  bool padsOpen_ = false;
  static InputSystem* current_;
};

}  // namespace engine
