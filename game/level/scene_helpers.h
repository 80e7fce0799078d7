#pragma once
// Null-safe shorthands for what level code does to scene objects and widgets all the time.
// The scene must supply what a component refers to; a missing reference is skipped rather
// than dereferenced, so a gap in the data never takes the level down.

#include <string>
#include <vector>

#include "core/handle.h"
#include "scene/object.h"
#include "ui/image.h"
#include "ui/text.h"

namespace ironshift {

inline void setActive(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}
inline void setActiveAll(const std::vector<engine::Handle<engine::Object>>& list, bool on) {
  for (const auto& o : list) setActive(o, on);
}
// Entry `i` of a list of objects, when the list has it.
inline void setActiveAt(const std::vector<engine::Handle<engine::Object>>& list, size_t i, bool on) {
  if (i < list.size()) setActive(list[i], on);
}
inline void setText(const engine::Handle<engine::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}
inline void setFill(const engine::Handle<engine::Image>& img, float amount) {
  if (img) img->fillAmount = amount;
}
// The object an image or text sits on.
template <typename C>
void setActiveOf(const engine::Handle<C>& c, bool on) {
  if (c) c->object().setActive(on);
}

}  // namespace ironshift
