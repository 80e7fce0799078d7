/*
 * Reads the kind, text and exact equality of a preference value straight from its variant.
 */
#include "store/pref_value.h"

#include <bit>
#include <cstdint>

#include <fmt/format.h>

namespace engine {

// The cast holds only while PrefKind and the variant list their types in the same order;
// reordering one alone mislabels values.
PrefKind prefKindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

std::string_view kindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  // Only a number outside the enumerators, cast to PrefKind, gets here.
  return "unknown";
}

std::string valueText(const PrefValue& value) {
  if (const auto* i = std::get_if<int>(&value)) return fmt::format("{}", *i);
  if (const auto* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
  return std::get<std::string>(value);
}

bool sameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace engine
