/*
 * Collects device events and direct calls between frames and turns them into per-frame state.
 * Keys, mouse buttons and pad buttons all end in pressButton and releaseButton, where a button is
 * held as long as its set of holders is not empty. Held state changes at once, but presses and
 * releases only mark pending edges. Pointer operations are queued; beginFrame replays them into
 * the UI, rolls the pending edges into the visible ones, publishes the mouse motion and advances
 * the keyboard smoothing, so it must run once per frame before the game reads input.
 */
#include "input/input_system.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <fmt/format.h>

#include "core/world.h"
#include "log/log.h"
#include "ui/ui_system.h"

namespace engine {

InputSystem* InputSystem::current_ = nullptr;

struct InputSystem::Pad {
  SDL_GameController* controller = nullptr;  // null for a pad known only by its events
  float axes[SDL_CONTROLLER_AXIS_MAX] = {};
  std::set<int> buttons;
};

InputSystem::InputSystem(World& world, InputBindings bindings) : world_(world), bindings_(std::move(bindings)) {
  current_ = this;
}

InputSystem::~InputSystem() {
  // Controllers are closed while the SDL subsystem they belong to is still running.
  for (auto& [id, pad] : pads_)
    if (pad->controller) SDL_GameControllerClose(pad->controller);
  if (padsOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // A newer system may have become current in the meantime; clearing the pointer then would cut
  // the static Input calls off from it.
  if (current_ == this) current_ = nullptr;
}

// --- Reading ---

float InputSystem::keyTarget(const AxisBinding& b) const {
  auto held = [this](const std::vector<int>& keys) {
    for (int k : keys)
      if (auto it = keysHeld_.find(k); it != keysHeld_.end() && it->second) return true;
    return false;
  };
  // Opposite keys held together cancel to 0, and several held keys on one side count once.
  return (held(b.positive) ? 1.0f : 0.0f) - (held(b.negative) ? 1.0f : 0.0f);
}

float InputSystem::padValue(const AxisBinding& b) const {
  if (b.gamepadAxis < 0) return 0;
  float sum = 0;
  // Every pad feeds the same axes, so two sticks pushed together can sum beyond 1; axis() clamps
  // the total.
  for (const auto& [id, pad] : pads_) {
    float v = pad->axes[b.gamepadAxis];
    const float mag = std::fabs(v);
    // Rescales what lies beyond the dead zone, so the value starts from 0 at its edge and still
    // reaches 1. With a zone of 0.2, a stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
    v = mag < b.deadZone ? 0.0f : std::copysign((mag - b.deadZone) / (1.0f - b.deadZone), v);
    sum += b.invertGamepad ? -v : v;
  }
  return sum;
}

// Sources are tried in order: a held value is returned as it is, a mouse axis returns its scaled
// motion, and only the sum of pads, keys and virtual values is clamped. Mouse motion may exceed 1:
// 30 units at sensitivity 0.1 give 3.
float InputSystem::axis(std::string_view name) const {
  auto st = axes_.find(name);
  if (st != axes_.end() && st->second.held) return *st->second.held;
  float v = 0;
  auto b = bindings_.axes.find(name);
  if (b != bindings_.axes.end()) {
    if (b->second.mouseAxis >= 0) {
      const float d = b->second.mouseAxis == 0 ? mouseDelta_.x : -mouseDelta_.y;  // up is positive
      return d * b->second.mouseSensitivity;
    }
    v += padValue(b->second);
  }
  // Runs even for a name without a binding, so an axis fed only by on-screen controls works.
  if (st != axes_.end()) {
    v += st->second.keys;
    for (const auto& [src, value] : st->second.virtualValues) v += value;
  }
  return std::clamp(v, -1.0f, 1.0f);
}

bool InputSystem::button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && !it->second.holders.empty();
}
// Edges are independent of the held state: a button pressed and released between two frames reads
// as down and up in the same frame, while button() is already false.
bool InputSystem::buttonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.edge.down;
}
bool InputSystem::buttonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.edge.up;
}

const InputSystem::Edge* InputSystem::keyEdge(std::string_view name) const {
  // Keys are polled by name every frame; until one is pressed (headless, on a touch screen)
  // the name's lookup is skipped.
  if (keyEdges_.empty()) return nullptr;
  // An unknown name gives scancode 0, which pressKey never stores, so it ends as null like a key
  // that was never pressed.
  auto it = keyEdges_.find(scancodeOf(std::string(name)));
  return it == keyEdges_.end() ? nullptr : &it->second;
}

bool InputSystem::key(std::string_view name) const {
  if (keysHeld_.empty()) return false;
  auto it = keysHeld_.find(scancodeOf(std::string(name)));
  return it != keysHeld_.end() && it->second;
}
bool InputSystem::keyDown(std::string_view name) const {
  const Edge* e = keyEdge(name);
  return e && e->down;
}
bool InputSystem::keyUp(std::string_view name) const {
  const Edge* e = keyEdge(name);
  return e && e->up;
}

bool InputSystem::pointerHeld() const { return mouseHeld_ || !touches_.empty(); }

// The mouse wins over fingers. When the first of several fingers lifts, the next one becomes
// primary and the position jumps to it without an up or down edge. With nothing held, this is the
// last mouse position.
glm::vec2 InputSystem::pointerPosition() const {
  if (!mouseHeld_ && !touches_.empty()) return touches_.front().position;
  return mousePos_;
}

// --- Feeding ---

void InputSystem::pressKey(int sc) {
  // 0 is what scancodeOf returns for a name it does not know.
  if (sc <= 0) return;
  bool& held = keysHeld_[sc];
  if (held) return;
  held = true;
  keyEdges_[sc].pendingDown = true;
  // The scancode is part of the source, so two keys bound to one button are separate holders:
  // releasing one leaves the button held by the other.
  for (const auto& [name, b] : bindings_.buttons)
    if (std::find(b.keys.begin(), b.keys.end(), sc) != b.keys.end()) pressButton(name, fmt::format("key:{}", sc));
}

void InputSystem::releaseKey(int sc) {
  auto it = keysHeld_.find(sc);
  // A release without a matching press, such as one arriving after releaseAll, makes no edge.
  if (it == keysHeld_.end() || !it->second) return;
  it->second = false;
  keyEdges_[sc].pendingUp = true;
  for (const auto& [name, b] : bindings_.buttons)
    if (std::find(b.keys.begin(), b.keys.end(), sc) != b.keys.end()) releaseButton(name, fmt::format("key:{}", sc));
}

// Only the change from no holder to one marks a down edge; further sources join silently. Holders
// form a set, so pressing twice under one source counts once and a single release ends it. The
// name needs no binding.
void InputSystem::pressButton(std::string_view name, std::string_view source) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  auto& st = it->second;
  if (st.holders.empty()) st.edge.pendingDown = true;
  st.holders.emplace(source);
}

// A source can only let go of its own hold, and the up edge comes when the last holder leaves.
void InputSystem::releaseButton(std::string_view name, std::string_view source) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return;
  auto& st = it->second;
  auto h = st.holders.find(source);
  if (h == st.holders.end()) return;
  st.holders.erase(h);
  if (st.holders.empty()) st.edge.pendingUp = true;
}

// Keeps one value per source, replacing that source's earlier one. Values are stored unclamped;
// axis() adds them up and clamps the sum.
void InputSystem::setVirtualAxis(std::string_view name, std::string_view source, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), AxisState{}).first;
  if (value == 0) {
    if (auto v = it->second.virtualValues.find(source); v != it->second.virtualValues.end())
      it->second.virtualValues.erase(v);
  } else {
    it->second.virtualValues[std::string(source)] = value;
  }
}

// Key smoothing goes on in beginFrame while the axis is held, so letting go returns to an
// up-to-date keyboard value.
void InputSystem::holdAxis(std::string_view name, std::optional<float> value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), AxisState{}).first;
  it->second.held = value;
}

// Queued, not applied, so that operations reach the UI in order of arrival and a tap that starts
// and ends within one frame is still seen as a press and a release.
void InputSystem::pointerPress(int finger, glm::vec2 p) { pointerOps_.push_back({PointerOp::Press, finger, p}); }
void InputSystem::pointerMove(int finger, glm::vec2 p) { pointerOps_.push_back({PointerOp::Move, finger, p}); }
void InputSystem::pointerRelease(int finger, glm::vec2 p) { pointerOps_.push_back({PointerOp::Release, finger, p}); }

// The position changes at once, while deltas add up over all events until beginFrame takes the
// sum.
void InputSystem::mouseMotion(glm::vec2 position, glm::vec2 delta) {
  mousePos_ = position;
  mouseDeltaAcc_ += delta;
}

void InputSystem::releaseAll() {
  std::vector<int> held;
  for (const auto& [sc, on] : keysHeld_)
    if (on) held.push_back(sc);
  // Keys go through releaseKey to get their own up edges; the loop below then drops the holders
  // that remain, such as mouse, pad and script sources.
  for (int sc : held) releaseKey(sc);
  for (auto& [name, st] : buttons_) {
    if (!st.holders.empty()) st.edge.pendingUp = true;
    st.holders.clear();
  }
  // With the pressed sets of mouse and pads emptied, a real release that arrives later is ignored
  // as not held.
  mouseButtons_.clear();
  for (auto& [id, pad] : pads_) {
    pad->buttons.clear();
    std::fill(std::begin(pad->axes), std::end(pad->axes), 0.0f);
  }
  // Operations still in the queue never reach the UI. The up edge needs pointerHeld() as it was,
  // so it is tested before the mouse and touch state is cleared.
  pointerOps_.clear();
  if (pointerHeld()) pendingPointerUp_ = true;
  mouseHeld_ = false;
  touches_.clear();
  if (UiSystem* ui = world_.system<UiSystem>()) ui->cancelPointers();
}

// Maps SDL's pair of ids to a small number counting up from 0. Only a finger-down creates an
// entry; a motion or release of an unknown finger gets -2, distinct from the mouse's -1, and
// handleEvent drops it.
int InputSystem::fingerIdFor(long long touchId, long long fingerId, bool create) {
  auto key = std::make_pair(touchId, fingerId);
  auto it = fingerIds_.find(key);
  if (it != fingerIds_.end()) return it->second;
  if (!create) return -2;
  return fingerIds_[key] = nextFinger_++;
}

void InputSystem::padButton(int instance, int b, bool down) {
  auto& pad = pads_[instance];
  if (!pad) pad = std::make_unique<Pad>();
  // insert tells whether the button was new and erase how many it removed, so a repeated press or
  // an unmatched release stops here.
  if (down ? !pad->buttons.insert(b).second : pad->buttons.erase(b) == 0) return;
  for (const auto& [name, bind] : bindings_.buttons) {
    if (std::find(bind.gamepadButtons.begin(), bind.gamepadButtons.end(), b) == bind.gamepadButtons.end()) continue;
    const std::string src = fmt::format("pad{}:{}", instance, b);
    if (down) pressButton(name, src);
    else releaseButton(name, src);
  }
}

void InputSystem::padAdded(int deviceIndex) {
  if (!padsOpen_) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    log::warning("gamepad {} cannot be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // SDL gives a device index when a pad is added but the instance id in its later events, so pads
  // are stored by the latter.
  const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  auto& pad = pads_[instance];
  // Opening an already open controller returns the same one with its reference count raised; the
  // close below only takes that extra reference back.
  if (pad && pad->controller) {
    SDL_GameControllerClose(c);  // SDL announces pads present at start-up a second time
    return;
  }
  if (!pad) pad = std::make_unique<Pad>();
  pad->controller = c;
  const char* name = SDL_GameControllerName(c);
  log::info("gamepad connected: {}", name ? name : "unnamed");
}

void InputSystem::padRemoved(int instance) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  // A copy, because padButton erases from the set itself. The buttons are let go while the pad is
  // still in pads_, as padButton would otherwise create a new entry.
  std::vector<int> held(it->second->buttons.begin(), it->second->buttons.end());
  for (int b : held) padButton(instance, b, false);
  if (it->second->controller) SDL_GameControllerClose(it->second->controller);
  pads_.erase(it);
  log::info("gamepad disconnected");
}

void InputSystem::openGamepads() {
  if (padsOpen_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::warning("gamepads unavailable: {}", SDL_GetError());
    return;
  }
  // Set before the loop at the end, since padAdded does nothing until it is true.
  padsOpen_ = true;
  // SDL's community mapping database, when shipped with the game or installed system-wide.
  const std::filesystem::path candidates[] = {world_.contentDir() / "input" / "gamecontrollerdb.txt",
                                              "/usr/share/sdl2/gamecontrollerdb.txt",
                                              "/usr/local/share/sdl2/gamecontrollerdb.txt"};
  // Mappings are loaded before the devices are listed, because SDL_IsGameController accepts only
  // devices that have one. The first file that exists is used, and the search stops there even if
  // reading it fails.
  for (const auto& f : candidates) {
    if (f.empty() || !std::filesystem::exists(f)) continue;
    const int n = SDL_GameControllerAddMappingsFromFile(f.string().c_str());
    if (n < 0) log::warning("{}: gamepad mappings not read: {}", f.string(), SDL_GetError());
    else log::info("{}: {} gamepad mappings", f.string(), n);
    break;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) padAdded(i);
}

void InputSystem::handleEvent(const SDL_Event& e) {
  const glm::vec2 screen = world_.system<UiSystem>() ? world_.system<UiSystem>()->screenSize() : glm::vec2(1280, 720);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is not a new press.
      if (e.key.repeat) break;
      int sc = e.key.keysym.scancode;
      if (sc == SDL_SCANCODE_AC_BACK) sc = SDL_SCANCODE_ESCAPE;  // a phone's back key
      if (e.type == SDL_KEYDOWN) pressKey(sc);
      else releaseKey(sc);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
      mouseMotion({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                  {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
      // Motion becomes a pointer move only while the left button is down; hovering just updates
      // the position and delta.
      if (mouseButtons_.count(SDL_BUTTON_LEFT)) pointerMove(kMouseFinger, mousePos_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const int b = e.button.button;
      if (down ? !mouseButtons_.insert(b).second : mouseButtons_.erase(b) == 0) break;
      mousePos_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      for (const auto& [name, bind] : bindings_.buttons) {
        if (std::find(bind.mouseButtons.begin(), bind.mouseButtons.end(), b) == bind.mouseButtons.end()) continue;
        if (down) pressButton(name, fmt::format("mouse:{}", b));
        else releaseButton(name, fmt::format("mouse:{}", b));
      }
      if (b == SDL_BUTTON_LEFT) {
        if (down) pointerPress(kMouseFinger, mousePos_);
        else pointerRelease(kMouseFinger, mousePos_);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse comes as mouse events
      // SDL reports fingers as fractions of the window: x = 0.5 on a screen 1280 wide becomes 640.
      const glm::vec2 p(e.tfinger.x * screen.x, e.tfinger.y * screen.y);
      const int f = fingerIdFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (f < 0) break;
      if (e.type == SDL_FINGERDOWN) pointerPress(f, p);
      else if (e.type == SDL_FINGERMOTION) pointerMove(f, p);
      else {
        pointerRelease(f, p);
        // SDL may use the same finger id for a later touch; forgetting it here gives that touch a
        // fresh number.
        fingerIds_.erase({e.tfinger.touchId, e.tfinger.fingerId});
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: {
      auto& pad = pads_[e.caxis.which];
      if (!pad) pad = std::make_unique<Pad>();
      // The lowest raw value, -32768, divided by 32767 falls just below -1, hence the clamp.
      if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        pad->axes[e.caxis.axis] = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      break;
    default: break;
  }
}

// --- The frame ---

void InputSystem::dispatchPointers() {
  UiSystem* ui = world_.system<UiSystem>();
  // The queue is emptied first, so an operation added while the UI handles these waits for the
  // next frame and does not disturb the loop.
  auto ops = std::exchange(pointerOps_, {});
  for (const auto& op : ops) {
    // Edges belong to the pointer as a whole: a second finger landing while the first is down
    // causes no new down, and the up comes when the last one lifts.
    const bool before = pointerHeld();
    if (op.finger == kMouseFinger) {
      if (op.kind == PointerOp::Press) mouseHeld_ = true;
      if (op.kind == PointerOp::Release) mouseHeld_ = false;
      mousePos_ = op.p;
    } else {
      auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger == op.finger; });
      // A second press of a finger already down falls through to the last branch and only moves
      // it.
      if (op.kind == PointerOp::Press && it == touches_.end()) touches_.push_back({op.finger, op.p});
      else if (op.kind == PointerOp::Release && it != touches_.end()) touches_.erase(it);
      else if (it != touches_.end()) it->position = op.p;
    }
    const bool after = pointerHeld();
    if (!before && after) pendingPointerDown_ = true;
    if (before && !after) pendingPointerUp_ = true;
    if (!ui) continue;
    if (op.kind == PointerOp::Press) ui->pointerDown(op.finger, op.p);
    else if (op.kind == PointerOp::Move) ui->pointerMove(op.finger, op.p);
    else ui->pointerUp(op.finger, op.p);
  }
}

void InputSystem::beginFrame() {
  // Pointers first: an on-screen button pressed since the last frame is "just pressed" now.
  dispatchPointers();
  // Each edge is visible for exactly one frame: rolling replaces the old flags with the pending
  // ones and clears those.
  for (auto& [sc, e] : keyEdges_) e.roll();
  for (auto& [name, st] : buttons_) st.edge.roll();
  pointerDown_ = pendingPointerDown_;
  pointerUp_ = pendingPointerUp_;
  pendingPointerDown_ = pendingPointerUp_ = false;
  mouseDelta_ = std::exchange(mouseDeltaAcc_, glm::vec2(0.0f));

  const float dt = world_.time().realDeltaTime;
  for (const auto& [name, b] : bindings_.axes) {
    if (b.negative.empty() && b.positive.empty()) continue;
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(name, AxisState{}).first;
    float& v = it->second.keys;
    const float target = keyTarget(b);
    if (b.sensitivity <= 0) {
      v = target;
    } else if (target == 0) {
      // Falls towards 0 without overshooting. With gravity 3 and a frame of 0.1 s the step is 0.3:
      // 0.5 drops to 0.2, and then to 0 because 0.2 is within one step.
      v = b.gravity <= 0 ? 0.0f : (std::fabs(v) <= b.gravity * dt ? 0.0f : v - std::copysign(b.gravity * dt, v));
    } else {
      if (v * target < 0) v = 0;  // reversing snaps through zero
      // With sensitivity 3 and a frame of 0.1 s, switching from a full 1 to the negative key gives
      // -0.3 in that same frame.
      v = std::clamp(v + std::copysign(b.sensitivity * dt, target), -1.0f, 1.0f);
    }
  }
}

}  // namespace engine
