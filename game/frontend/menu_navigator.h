#pragma once
// Keyboard and gamepad play of a menu: arrows (or the D-pad) move a focus frame to the nearest
// button that way, Tab to the next in reading order, Enter (or A) clicks it. Only buttons a
// tap would reach count, so a dialog keeps the focus inside itself. A focused button of a
// ButtonSelectionManager group takes the group's highlight.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/button.h"
#include "ui/rect_transform.h"

namespace ironshift {

class MenuNavigator : public engine::Component {
 public:
  // A frame on a canvas of its own, anchored at the top-left corner, placed over the focus.
  engine::Handle<engine::RectTransform> focusFrame;
  engine::Handle<engine::Button> focused;

  // Moves the focus by a step: (±1, 0) or (0, ±1); y grows downwards.
  void Move(int dx, int dy);
  void Next();
  void Select();

  void onFrame() override;
  void onAfterFrame() override;

  static void reflect(engine::Reflector<MenuNavigator>& r) {
    r.field("focusFrame", &MenuNavigator::focusFrame).field("focused", &MenuNavigator::focused);
    r.op("Move", &MenuNavigator::Move).op("Next", &MenuNavigator::Next).op("Select", &MenuNavigator::Select);
  }

 private:
  void focus(engine::Button* b);
  bool reachable(const engine::Button& b) const;
};

}  // namespace ironshift
