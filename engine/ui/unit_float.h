#pragma once
// A float that always holds a value in 0–1: image fill amounts, whatever writes them (game
// code, scene data, scripts, template copies).

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "reflect/field_traits.h"

namespace engine {

class UnitFloat {
 public:
  UnitFloat(float v = 1.0f) { *this = v; }  // NOLINT: reads like the float it stands for
  UnitFloat& operator=(float v) {
    value_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    return *this;
  }
  operator float() const { return value_; }  // NOLINT

 private:
  float value_ = 1.0f;
};

template <>
struct FieldTraits<UnitFloat> {
  static constexpr ValueKind kind = ValueKind::Float;
  static Value get(const UnitFloat& m) { return Value(static_cast<float>(m)); }
  static bool set(UnitFloat& m, const Value& v, std::string& err) {
    float f = 0;
    if (!v.toFloat(f)) {
      err = fmt::format("expected float, got {}", v.describe());
      return false;
    }
    m = f;
    return true;
  }
};

}  // namespace engine
