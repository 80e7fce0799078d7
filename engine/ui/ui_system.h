#pragma once
// The UI concern: the screen size, where every widget sits on it, which widget a pointer
// reaches, the pointer path (press, drag, let go, click) and the list of things to draw.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/handle.h"
#include "core/subsystem.h"
#include "ui/draw_list.h"
#include "ui/pointer.h"
#include "ui/press_sound.h"
#include "ui/rect.h"
#include "ui/text_layout.h"

namespace engine {

class World;
class Object;
class Component;
class Canvas;
class Graphic;

class UiSystem : public Subsystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // Headless runs use 1280 × 720 unless told otherwise; the window sets its own size.
  glm::vec2 screenSize() const { return screen_; }
  void setScreenSize(glm::vec2 size);

  // The canvas an object is drawn on (nearest one at or above it), or null.
  Canvas* canvasOf(const Object& o) const;
  // The object's rectangle in screen pixels; none when it is not on a canvas.
  std::optional<Rect> screenRectOf(const Object& o) const;

  // The topmost active widget that receives touches at `p` (screen pixels), or null.
  Graphic* raycast(glm::vec2 p) const;
  // The component that would take a press at `p`: the nearest pointer handler at or above the
  // topmost widget there (a label inside a button gives the button). Null when the topmost
  // widget has none: it blocks the press.
  Component* handlerAt(glm::vec2 p) const;
  // Whether `p` is over a widget that receives touches (the game ignores such touches).
  bool isOverUi(glm::vec2 p) const { return raycast(p) != nullptr; }

  // The pointer path. Each finger is followed from its press to its release.
  void pointerDown(int finger, glm::vec2 p);
  void pointerMove(int finger, glm::vec2 p);
  void pointerUp(int finger, glm::vec2 p);
  // A press and release at `p` at once (scripts' `click`).
  void click(glm::vec2 p, int finger = kMouseFinger);
  // Drops every held finger without clicks (a scene switch, the window losing focus).
  void cancelPointers();

  // Everything to draw now, in order.
  std::vector<DrawItem> drawList();
  FontCache& fonts() { return *fonts_; }
  // The click buttons make as they are pressed.
  PressSound& pressSound() { return pressSound_; }

  void sceneActivated() override { cancelPointers(); }

  // Kept by the canvases themselves as they are enabled and disabled.
  void canvasEnabled(Canvas& c) { enabledCanvases_.push_back(&c); }
  void canvasDisabled(Canvas& c) { std::erase(enabledCanvases_, &c); }

 private:
  struct Placed {
    Component* widget;
    Rect rect;  // screen pixels
    float scale;
  };
  // Active canvases in draw order.
  std::vector<Canvas*> canvases() const;
  // Every active graphic of a canvas in draw order, with its screen rectangle; `asDrawn` has
  // held buttons shrink as they are drawn (hit tests use the rectangles as laid out).
  void collect(Canvas& canvas, std::vector<Placed>& out, bool asDrawn = false) const;
  Component* handlerFor(Component& graphic) const;
  PointerEvent eventFor(Component& handler, int finger, glm::vec2 p, glm::vec2 pressAt) const;

  World& world_;
  glm::vec2 screen_{1280.0f, 720.0f};
  std::unique_ptr<FontCache> fonts_;
  PressSound pressSound_;
  struct Capture {
    Handle<Component> handler;
    glm::vec2 pressAt;
  };
  std::map<int, Capture> captures_;
  std::vector<Canvas*> enabledCanvases_;  // in the order they were enabled
};

}  // namespace engine
