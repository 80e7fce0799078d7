#pragma once
// Enums that data names rather than numbers: one table of (value, name) serves both ways and
// the error that lists the good names.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "reflect/field_traits.h"

namespace tween::detail {

template <typename E> using NameTable = std::span<const std::pair<E, const char*>>;

template <typename E> const char* nameOf(NameTable<E> table, E value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return "?";
}

template <typename E> std::optional<E> valueOf(NameTable<E> table, std::string_view name) {
  for (const auto& [v, n] : table)
    if (name == n) return v;
  return std::nullopt;
}

template <typename E>
bool setNamed(NameTable<E> table, const char* what, E& out, const engine::Value& v, std::string& err) {
  const auto* s = v.tryAs<std::string>();
  if (!s) {
    err = fmt::format("expected a name for the {}, got {}", what, v.describe());
    return false;
  }
  if (auto found = valueOf(table, *s)) {
    out = *found;
    return true;
  }
  std::string names;
  for (const auto& [value, name] : table) names += (names.empty() ? "" : ", ") + std::string(name);
  err = fmt::format("unknown {} \"{}\" (use one of {})", what, *s, names);
  return false;
}

}  // namespace tween::detail
