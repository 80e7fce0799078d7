#pragma once
// The ease curves both tween packages offer, on tweeny's easing functions. In data an ease is
// its name ("linear", "easeOutElastic", ...); a bad name is refused with the list of good ones.

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "reflect/field_traits.h"

namespace tween {

enum class Ease {
  Linear,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
  EaseInElastic, EaseOutElastic, EaseInOutElastic,
};

const char* easeName(Ease e);
std::optional<Ease> easeFromName(std::string_view name);

// The eased point between `from` and `to` at `progress` (0 to 1, clamped); elastic and back
// curves overshoot on the way.
glm::vec3 easeBetween(Ease ease, const glm::vec3& from, const glm::vec3& to, float progress);

}  // namespace tween

template <>
struct engine::FieldTraits<tween::Ease, void> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value get(tween::Ease e) { return Value(std::string(tween::easeName(e))); }
  static bool set(tween::Ease& e, const Value& v, std::string& err);
};
