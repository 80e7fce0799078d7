/*
 * Lets keys drive the menu buttons by moving a focus from one to the next and clicking the focused
 * one. Move, Next and Select work from a fresh scan of the scene, so no list has to follow panels
 * as they open and close. Move and Next end in focus, which also updates the highlight of the
 * button's group. Once the frame's work is done, onAfterFrame lays the focus frame round the
 * button focused by then.
 */
#include "frontend/menu_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/world.h"
#include "frontend/button_selection.h"
#include "input/input.h"
#include "ui/canvas.h"
#include "ui/ui_system.h"

namespace ironshift {

namespace {
struct Spot {
  engine::Button* button;
  glm::vec2 centre;
};

// Every button a tap at its centre would reach now; walks the whole scene, so it runs only on
// a navigation key.
std::vector<Spot> scanReachableButtons(engine::World& world) {
  std::vector<Spot> out;
  auto* ui = world.system<engine::UiSystem>();
  if (!ui) return out;
  for (auto* b : world.findComponents<engine::Button>()) {
    if (!b->interactable || !b->isActiveAndEnabled()) continue;
    auto rect = ui->screenRectOf(b->object());
    if (!rect) continue;
    // Drops a button when something else would take the tap at its centre, such as a dialog lying
    // over it.
    if (ui->handlerAt(rect->centre()) != b) continue;
    out.push_back({b, rect->centre()});
  }
  return out;
}

// Reading order: rows top to bottom, then left to right.
bool readsBefore(const Spot& a, const Spot& b) {
  if (std::abs(a.centre.y - b.centre.y) > 20.0f) return a.centre.y < b.centre.y;
  return a.centre.x < b.centre.x;
}
}  // namespace

bool MenuNavigator::reachable(const engine::Button& b) const {
  for (const Spot& s : scanReachableButtons(world()))
    if (s.button == &b) return true;
  return false;
}

// Several keys pressed in one frame all act, in this order. Select comes last and so clicks the
// button the others moved to.
void MenuNavigator::onFrame() {
  using engine::Input;
  if (Input::getButtonDown("MenuUp")) Move(0, -1);
  if (Input::getButtonDown("MenuDown")) Move(0, 1);
  if (Input::getButtonDown("MenuLeft")) Move(-1, 0);
  if (Input::getButtonDown("MenuRight")) Move(1, 0);
  if (Input::getButtonDown("MenuNext")) Next();
  if (Input::getButtonDown("MenuSelect")) Select();
}

void MenuNavigator::focus(engine::Button* b) {
  focused = b;
  if (!b) return;
  // The group's highlight follows the focus.
  if (engine::Object* parent = b->object().parent())
    for (engine::Object* o = parent; o; o = o->parent())
      if (auto* group = o->getComponent<ButtonSelectionManager>()) {
        // OnButtonClicked only swaps sprites, so moving the focus does not press anything. The
        // search ends at the nearest group, even if the button is not in its list.
        if (int i = group->indexOf(*b); i >= 0) group->OnButtonClicked(i);
        break;
      }
}

void MenuNavigator::Move(int dx, int dy) {
  auto spots = scanReachableButtons(world());
  if (spots.empty()) return focus(nullptr);
  const Spot* from = nullptr;
  for (const Spot& s : spots)
    if (s.button == focused.get()) from = &s;
  // With no focus, or one that can no longer be reached, the press picks a starting button instead
  // of moving.
  if (!from) return focus(std::min_element(spots.begin(), spots.end(), readsBefore)->button);
  const glm::vec2 dir(static_cast<float>(dx), static_cast<float>(dy));
  // What lies that way within 45 degrees first; failing that, anything on that side.
  auto nearestThatWay = [&](bool inCone) -> const Spot* {
    const Spot* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Spot& s : spots) {
      const glm::vec2 d = s.centre - from->centre;
      const float along = d.x * dir.x + d.y * dir.y;
      const float across = std::abs(d.x * dir.y - d.y * dir.x);
      // The start button has `along` 0 and drops out here, as do buttons level with it. In the
      // cone, sideways distance may not exceed forward distance.
      if (along <= 1.0f || (inCone && across > along)) continue;
      // Straight ahead beats a nearer button off to the side.
      const float cost = along + 2.0f * across;
      // Going right from (100, 100), a button at (200, 100) costs 100, while one at (160, 140)
      // costs 60 + 2 * 40 = 140 and loses although it is nearer.
      if (cost < bestCost) {
        bestCost = cost;
        best = &s;
      }
    }
    return best;
  };
  const Spot* best = nearestThatWay(true);
  if (!best) best = nearestThatWay(false);
  if (best) focus(best->button);
}

void MenuNavigator::Next() {
  auto spots = scanReachableButtons(world());
  if (spots.empty()) return focus(nullptr);
  std::sort(spots.begin(), spots.end(), readsBefore);
  size_t i = 0;
  while (i < spots.size() && spots[i].button != focused.get()) ++i;
  // An unfound focus leaves `i` at the size and starts at 0; otherwise the step wraps, so with
  // three buttons index 2 leads to 0.
  focus(spots[i >= spots.size() ? 0 : (i + 1) % spots.size()].button);
}

void MenuNavigator::Select() {
  // Checked again at the press, because the button may have been covered or disabled since it took
  // the focus.
  if (focused && reachable(*focused)) focused->Click();
}

void MenuNavigator::onAfterFrame() {
  if (!focusFrame) return;
  engine::Object& frame = focusFrame->object();
  auto* ui = world().system<engine::UiSystem>();
  std::optional<engine::Rect> rect;
  if (ui && focused && focused->isActiveAndEnabled()) rect = ui->screenRectOf(focused->object());
  auto* canvas = ui ? ui->canvasOf(frame) : nullptr;
  if (!rect || !canvas) {
    if (frame.activeSelf()) frame.setActive(false);
    return;
  }
  const float scale = canvas->scaleFor(ui->screenSize());
  const float grow = 6.0f;
  // Dividing by the scale turns screen pixels into canvas units. At scale 2, x 200 and width 300
  // give position 94 and width 162, which leaves 6 units on each side.
  focusFrame->anchoredPosition = {rect->x / scale - grow, rect->y / scale - grow};
  focusFrame->sizeDelta = {rect->width / scale + 2 * grow, rect->height / scale + 2 * grow};
  if (!frame.activeSelf()) frame.setActive(true);
}

}  // namespace ironshift
