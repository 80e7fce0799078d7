#pragma once
// How a tween goes on after reaching its end: it stops, starts over, or comes back and forth.
// In data: "none", "loop", "pingPong".

#include <optional>
#include <string>
#include <string_view>

#include "reflect/field_traits.h"

namespace tween {

enum class LoopType { None, Loop, PingPong };

const char* loopTypeName(LoopType l);
std::optional<LoopType> loopTypeFromName(std::string_view name);

}  // namespace tween

template <>
struct engine::FieldTraits<tween::LoopType, void> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value get(tween::LoopType l) { return Value(std::string(tween::loopTypeName(l))); }
  static bool set(tween::LoopType& l, const Value& v, std::string& err);
};
