/*
 * Lays out the widgets of the enabled canvases for the current screen size, and uses that layout
 * both to find what a pointer reaches and to build the draw list. collect walks a canvas from
 * parent to child and yields its graphics in painting order; drawList goes through them forwards,
 * raycast backwards. A press climbs from the graphic it hit to a pointer handler, which is kept in
 * captures_ under the finger, so later moves and the release go to that handler wherever the
 * pointer is. Positions stay in canvas units until a last scaling to pixels.
 */
#include "ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_order.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/graphic.h"
#include "ui/icon.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/text.h"

namespace engine {

namespace {
// NaN, infinity and negative numbers all come out as 0, so they go no further into icon sizes,
// corners or borders.
float finiteOrZero(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// An icon as a one-glyph text of the icon font, sized to the rectangle's shorter side.
void setIconText(Text& t, char32_t glyph, float share, const Rect& screenRect, float scale) {
  t.text = utf8(glyph);
  t.font = kIconFont;
  t.alignment = TextAlignment::MiddleCenter;
  t.wrap = false;
  // The pixels are divided by the scale because the layout call is given that scale again. A
  // rectangle of 80 × 60 pixels at scale 2 with share 0.5 gives side 30 and font size 15. A button
  // held at pressedScale 0 brings scale 0 here, hence the lower bound.
  const float side = std::min(screenRect.width, screenRect.height) / std::max(scale, 1e-6f);
  t.fontSize = std::max(1, static_cast<int>(std::lround(side * std::min(share, 1.0f))));
}
}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world), fonts_(std::make_unique<FontCache>(world.contentDir())), pressSound_(world) {}
UiSystem::~UiSystem() = default;

void UiSystem::setScreenSize(glm::vec2 size) {
  // A size under 1 in either direction is ignored and the last one stays in force.
  if (size.x >= 1 && size.y >= 1) screen_ = size;
}

Canvas* UiSystem::canvasOf(const Object& o) const {
  for (const Object* p = &o; p; p = p->parent())
    if (Canvas* c = p->getComponent<Canvas>()) return c;
  return nullptr;
}

std::optional<Rect> UiSystem::screenRectOf(const Object& o) const {
  Canvas* canvas = canvasOf(o);
  if (!canvas) return std::nullopt;
  std::vector<const Object*> chain;
  // Collected from the object upwards but placed from the top down, since each rectangle is placed
  // within its parent's. The canvas object is left out, as rectFor already gives its rectangle.
  for (const Object* p = &o; p != &canvas->object(); p = p->parent()) chain.push_back(p);
  Rect r = canvas->rectFor(screen_);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const auto* rt = (*it)->getComponent<RectTransform>()) r = rt->place(r);
  return r.scaled(canvas->scaleFor(screen_));
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : enabledCanvases_)
    if (c->isActiveAndEnabled() && c->object().live()) out.push_back(c);
  // By sort order, ties in scene order.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    // std::sort does not keep the order of equals, so without this canvases of the same sortOrder
    // could change places.
    return comesBefore(*a, *b);
  });
  return out;
}

void UiSystem::collect(Canvas& canvas, std::vector<Placed>& out, bool asDrawn) const {
  const float scale = canvas.scaleFor(screen_);
  // A held button squeezes itself and everything on it about its centre, text included.
  struct Squeeze {
    glm::vec2 centre{0.0f};
    float factor = 1.0f;
    Rect apply(const Rect& r) const {
      if (factor == 1.0f) return r;
      // With centre.x 100 and factor 0.9, a rectangle at x 80 of width 40 moves to x 82 with width
      // 36, still centred on 100.
      return {centre.x + (r.x - centre.x) * factor, centre.y + (r.y - centre.y) * factor, r.width * factor,
              r.height * factor};
    }
  };
  auto visit = [&](auto& self, Object& o, const Rect& parent, bool isRoot, Squeeze squeeze) -> void {
    if (!o.activeInHierarchy()) return;
    if (!isRoot && o.getComponent<Canvas>()) return;  // a nested canvas draws on its own
    Rect r = parent;
    if (!isRoot)
      if (const auto* rt = o.getComponent<RectTransform>()) r = rt->place(parent);
    // A held button inside one already squeezed adds nothing of its own. The squeeze is passed by
    // value, so it reaches the children but not the siblings.
    if (asDrawn && squeeze.factor == 1.0f)
      if (const Button* b = o.getComponent<Button>(); b && b->pressed())
        squeeze = {r.centre(), std::isnan(b->pressedScale) ? 1.0f : std::clamp(b->pressedScale, 0.0f, 1.0f)};
    // An object's own graphics go in before those of its children, which puts the children on top.
    for (const auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
        out.push_back({g, squeeze.apply(r).scaled(scale), scale * squeeze.factor});
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i), r, false, squeeze);
  };
  visit(visit, canvas.object(), canvas.rectFor(screen_), true, Squeeze{});
}

Graphic* UiSystem::raycast(glm::vec2 p) const {
  auto cs = canvases();
  for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
    std::vector<Placed> placed;
    // With the laid-out rectangles, a press near a button's edge is still over it on release
    // although the drawn button has shrunk.
    collect(**it, placed);
    for (auto g = placed.rbegin(); g != placed.rend(); ++g) {
      auto* graphic = static_cast<Graphic*>(g->widget);
      if (graphic->raycastTarget && g->rect.contains(p)) return graphic;
    }
  }
  return nullptr;
}

Component* UiSystem::handlerFor(Component& graphic) const {
  const Canvas* canvas = canvasOf(graphic.object());
  for (const Object* o = &graphic.object(); o; o = o->parent()) {
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<PointerTarget*>(c.get())) return c.get();
    // The canvas object itself is searched before the climb stops; handlers above it are out of
    // reach.
    if (canvas && o == &canvas->object()) break;
  }
  return nullptr;
}

Component* UiSystem::handlerAt(glm::vec2 p) const {
  Graphic* g = raycast(p);
  return g ? handlerFor(*g) : nullptr;
}

PointerEvent UiSystem::eventFor(Component& handler, int finger, glm::vec2 p, glm::vec2 pressAt) const {
  PointerEvent e;
  e.finger = finger;
  e.position = p;
  e.pressPosition = pressAt;
  if (Canvas* c = canvasOf(handler.object())) e.canvasScale = c->scaleFor(screen_);
  if (auto r = screenRectOf(handler.object())) e.targetRect = *r;
  return e;
}

void UiSystem::pointerDown(int finger, glm::vec2 p) {
  if (captures_.count(finger)) pointerUp(finger, p);  // a lost release: end the old press first
  Component* h = handlerAt(p);
  if (!h) return;
  // Stored before the handler runs, so that a cancelPointers called from onPointerDown finds this
  // finger too.
  captures_[finger] = {Handle<Component>(h), p};
  const PointerEvent e = eventFor(*h, finger, p, p);
  world_.safeCall(*h, "pointer press", [&] { dynamic_cast<PointerTarget*>(h)->onPointerDown(e); });
}

void UiSystem::pointerMove(int finger, glm::vec2 p) {
  auto it = captures_.find(finger);
  if (it == captures_.end()) return;
  Component* h = it->second.handler.get();
  if (!h) return;
  const PointerEvent e = eventFor(*h, finger, p, it->second.pressAt);
  world_.safeCall(*h, "pointer move", [&] { dynamic_cast<PointerTarget*>(h)->onPointerMove(e); });
}

void UiSystem::pointerUp(int finger, glm::vec2 p) {
  auto it = captures_.find(finger);
  if (it == captures_.end()) return;
  Handle<Component> handle = it->second.handler;
  const glm::vec2 pressAt = it->second.pressAt;
  // The entry is copied and erased before any handler runs, because a handler may change captures_
  // and leave the iterator dangling.
  captures_.erase(it);
  Component* h = handle.get();
  if (!h) return;
  const PointerEvent e = eventFor(*h, finger, p, pressAt);
  // onPointerUp may destroy its own component, so the handle is asked again before the click.
  world_.safeCall(*h, "pointer release", [&] { dynamic_cast<PointerTarget*>(h)->onPointerUp(e); });
  // A click only when let go over the same handler, which must still take presses.
  if (handle && handlerAt(p) == handle.get())
    world_.safeCall(*h, "click", [&] { dynamic_cast<PointerTarget*>(h)->onPointerClick(e); });
}

void UiSystem::click(glm::vec2 p, int finger) {
  pointerDown(finger, p);
  pointerUp(finger, p);
}

void UiSystem::cancelPointers() {
  // Emptied first, so handlers that press or cancel again do not disturb the loop. No release
  // position is known here, so the press position stands in for it.
  auto held = std::exchange(captures_, {});
  for (auto& [finger, cap] : held) {
    Component* h = cap.handler.get();
    if (!h) continue;
    const PointerEvent e = eventFor(*h, finger, cap.pressAt, cap.pressAt);
    world_.safeCall(*h, "pointer release", [&] { dynamic_cast<PointerTarget*>(h)->onPointerUp(e); });
  }
}

std::vector<DrawItem> UiSystem::drawList() {
  std::vector<DrawItem> out;
  for (Canvas* canvas : canvases()) {
    std::vector<Placed> placed;
    collect(*canvas, placed, true);
    for (const auto& p : placed) {
      DrawItem d;
      d.widget = p.widget;
      d.rect = p.rect;
      if (auto* img = dynamic_cast<Image*>(p.widget)) {
        d.kind = DrawItem::Kind::Image;
        d.color = img->color;
        if (const Button* b = img->object().getComponent<Button>()) d.color *= b->tint();
        d.sprite = img->sprite;
        d.polygon = fillPolygon(p.rect, img->fillMethod, img->fillAmount, img->fillOrigin, img->fillClockwise);
        if (d.polygon.empty()) continue;
        // The scale includes the squeeze, so corners and borders shrink along with a held button.
        d.cornerRadius = finiteOrZero(img->cornerRadius) * p.scale;
        d.borderWidth = finiteOrZero(img->borderWidth) * p.scale;
        d.borderColor = img->borderColor;
      } else if (auto* txt = dynamic_cast<Text*>(p.widget)) {
        if (txt->text.empty()) continue;
        d.kind = DrawItem::Kind::Text;
        d.color = txt->color;
        d.text = fonts_->layout(*txt, p.rect, p.scale);
      } else if (auto* icon = dynamic_cast<Icon*>(p.widget)) {
        auto glyph = iconGlyph(icon->icon);
        if (!glyph) continue;
        d.kind = DrawItem::Kind::Text;
        d.color = icon->color;
        Text glyphText;
        setIconText(glyphText, *glyph, finiteOrZero(icon->size), p.rect, p.scale);
        d.text = fonts_->layout(glyphText, p.rect, p.scale);
      } else {
        continue;
      }
      out.push_back(std::move(d));
    }
  }
  return out;
}

}  // namespace engine
