/*
 * Eases a point between two vectors and maps each Ease to and from its data name. easeBetween
 * picks a curve from kCurves by the enum's number and scales the distance by what it returns,
 * while the name functions and the reflected setter search kNames by value or by text. Both tables
 * are constant, so no call depends on an earlier one.
 */
#include "tween/ease.h"

#include <algorithm>
#include <array>
#include <utility>

#include <tweeny/tweeny.h>

#include "tween/named_enum.h"

namespace tween {

namespace {

using Curve = float (*)(float);

// tweeny's functors run over 0..1, so one table serves every value type we tween.
template <typename F> constexpr Curve curve(const F&) {
  // The argument only supplies its type: run is called statically, and a lambda without captures
  // converts to the plain pointer that Curve is. Running from 0 to 1 makes the result a fraction
  // of the way.
  return [](float p) { return F::run(p, 0.0f, 1.0f); };
}

using e = tweeny::easing;

// Sizes both tables. Too many entries fail to compile, but too few leave null pointers at the
// tail, so change it together with the enum and both lists.
constexpr int kEaseCount = 22;

// In the order of the enum.
const std::array<Curve, kEaseCount> kCurves = {
    curve(e::linear),
    curve(e::quadraticIn), curve(e::quadraticOut), curve(e::quadraticInOut),
    curve(e::cubicIn), curve(e::cubicOut), curve(e::cubicInOut),
    curve(e::sinusoidalIn), curve(e::sinusoidalOut), curve(e::sinusoidalInOut),
    curve(e::exponentialIn), curve(e::exponentialOut), curve(e::exponentialInOut),
    curve(e::backIn), curve(e::backOut), curve(e::backInOut),
    curve(e::bounceIn), curve(e::bounceOut), curve(e::bounceInOut),
    curve(e::elasticIn), curve(e::elasticOut), curve(e::elasticInOut),
};

// Searched by value, so the order here only sets the order of names in an error.
constexpr std::array<std::pair<Ease, const char*>, kEaseCount> kNames = {{
    {Ease::Linear, "linear"},
    {Ease::EaseInQuad, "easeInQuad"}, {Ease::EaseOutQuad, "easeOutQuad"}, {Ease::EaseInOutQuad, "easeInOutQuad"},
    {Ease::EaseInCubic, "easeInCubic"}, {Ease::EaseOutCubic, "easeOutCubic"}, {Ease::EaseInOutCubic, "easeInOutCubic"},
    {Ease::EaseInSine, "easeInSine"}, {Ease::EaseOutSine, "easeOutSine"}, {Ease::EaseInOutSine, "easeInOutSine"},
    {Ease::EaseInExpo, "easeInExpo"}, {Ease::EaseOutExpo, "easeOutExpo"}, {Ease::EaseInOutExpo, "easeInOutExpo"},
    {Ease::EaseInBack, "easeInBack"}, {Ease::EaseOutBack, "easeOutBack"}, {Ease::EaseInOutBack, "easeInOutBack"},
    {Ease::EaseInBounce, "easeInBounce"}, {Ease::EaseOutBounce, "easeOutBounce"},
    {Ease::EaseInOutBounce, "easeInOutBounce"},
    {Ease::EaseInElastic, "easeInElastic"}, {Ease::EaseOutElastic, "easeOutElastic"},
    {Ease::EaseInOutElastic, "easeInOutElastic"},
}};

}  // namespace

const char* easeName(Ease ease) { return detail::nameOf<Ease>(kNames, ease); }
std::optional<Ease> easeFromName(std::string_view name) { return detail::valueOf<Ease>(kNames, name); }

glm::vec3 easeBetween(Ease ease, const glm::vec3& from, const glm::vec3& to, float progress) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // The ends are exact whatever the curve's rounding.
  if (p <= 0.0f) return from;
  if (p >= 1.0f) return to;
  const auto i = static_cast<size_t>(ease);
  // A number outside the table falls back to linear. The curve's result is not clamped: 1.1
  // between 1 and 2 gives 2.1, which is how back and elastic overshoot.
  return from + (to - from) * (i < kCurves.size() ? kCurves[i] : kCurves[0])(p);
}

}  // namespace tween

bool engine::FieldTraits<tween::Ease, void>::set(tween::Ease& ease, const Value& v, std::string& err) {
  return tween::detail::setNamed<tween::Ease>(tween::kNames, "ease", ease, v, err);
}
