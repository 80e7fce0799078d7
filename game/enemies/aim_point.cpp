/*
 * Looks a form's exact name up in a small fixed table to get a child index, then turns that index
 * into an object to aim at.
 */
#include "enemies/aim_point.h"

#include <array>
#include <utility>

#include "scene/object.h"

namespace ironshift {

int aimChildIndex(std::string_view formName, bool* known) {
  static constexpr std::array<std::pair<std::string_view, int>, 5> kTable{{
      {"King", 0}, {"Queen", 0}, {"Lion", 3}, {"Tiger", 3}, {"Lemo", 2}}};
  for (const auto& [name, child] : kTable) {
    if (name == formName) {
      if (known) *known = true;
      return child;
    }
  }
  if (known) *known = false;
  return -1;
}

engine::Object* aimPointOf(engine::Object& form) {
  const int index = aimChildIndex(form.name());
  if (index < 0) return &form;
  // "Lion" gives index 3, its fourth child; a null here falls back to the root.
  engine::Object* part = form.child(static_cast<size_t>(index));
  return part ? part : &form;
}

}  // namespace ironshift
