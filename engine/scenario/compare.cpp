/*
 * Decides whether a value read from the game meets the one a script expects. compareValues sends
 * the ordering operators through numbers or strings to decide, and the other two through equal,
 * which tries one pair of kinds after another and goes through listEqual for nested lists. Kinds
 * that do not meet come back from equal as nullopt and leave compareValues as a ScriptError, so a
 * script mistake reads differently from a failed expectation.
 */
#include "scenario/compare.h"

#include <cmath>

#include <fmt/format.h>

#include "reflect/asset.h"
#include "scenario/extensions.h"
#include "scene/component.h"
#include "scene/object.h"

namespace engine::scenario {
namespace {

bool ordering(CompareOp op) { return op != CompareOp::Eq && op != CompareOp::Ne; }

// Applies an ordering from "less" and "equal".
bool decide(CompareOp op, bool less, bool equal) {
  switch (op) {
    case CompareOp::Eq: return equal;
    case CompareOp::Ne: return !equal;
    // `equal` overrides `less` because floats match within a tolerance. For 0.99995 against 1 both
    // are true, so Lt and Gt fail while Le and Ge hold.
    case CompareOp::Lt: return less && !equal;
    case CompareOp::Le: return less || equal;
    case CompareOp::Gt: return !less && !equal;
    case CompareOp::Ge: return !less || equal;
  }
  return false;
}

bool floatEqual(double a, double b) { return std::fabs(a - b) <= kFloatTolerance; }

template <typename V>
bool vectorEqual(const V& a, const V& b) {
  for (int i = 0; i < V::length(); ++i)
    if (!floatEqual(a[i], b[i])) return false;
  return true;
}

// Names the kind with its article, ready to drop into an error message. Whatever no test above
// catches, quaternions included, is called a vector.
std::string kindOf(const Value& v) {
  if (v.isNone()) return "none";
  if (v.is<bool>()) return "a bool";
  if (v.is<int>() || v.is<float>()) return "a number";
  if (v.is<std::string>()) return "a string";
  if (v.is<Handle<Object>>()) return "an object";
  if (v.is<Handle<Component>>()) return "a component";
  if (v.is<std::shared_ptr<Asset>>()) return "an asset";
  if (v.is<ValueList>()) return "a list";
  return "a vector";
}

// Equality of two values of comparable kinds; nullopt when the kinds do not meet.
std::optional<bool> equal(const Value& a, const Value& b);

// The first pair that settles the matter decides. [1, "a"] against [2, 5] is false at the first
// pair, while [1, "a"] against [1, 5] gets as far as a string and a number and gives nullopt. Two
// empty lists are equal.
std::optional<bool> listEqual(const ValueList& a, const ValueList& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto e = equal(a[i], b[i]);
    if (!e) return std::nullopt;
    if (!*e) return false;
  }
  return true;
}

std::optional<bool> equal(const Value& a, const Value& b) {
  // Comes first so that none against any other kind is a plain "not equal" instead of nullopt.
  if (a.isNone() || b.isNone()) return a.isNone() && b.isNone();
  float fa = 0, fb = 0;
  // Two ints are settled before the float path, which would merge large neighbours: 16777216 and
  // 16777217 are the same float.
  if (auto ia = a.tryAs<int>(), ib = b.tryAs<int>(); ia && ib) return *ia == *ib;
  if (a.toFloat(fa) && b.toFloat(fb)) return floatEqual(fa, fb);
  if (auto x = a.tryAs<bool>(), y = b.tryAs<bool>(); x && y) return *x == *y;
  if (auto x = a.tryAs<std::string>(), y = b.tryAs<std::string>(); x && y) return *x == *y;
  if (auto x = a.tryAs<Handle<Object>>(), y = b.tryAs<Handle<Object>>(); x && y) return x->get() == y->get();
  if (auto x = a.tryAs<Handle<Component>>(), y = b.tryAs<Handle<Component>>(); x && y) return x->get() == y->get();
  // An object and a component are different things, never equal, but comparing them is fair.
  if ((a.is<Handle<Object>>() && b.is<Handle<Component>>()) || (a.is<Handle<Component>>() && b.is<Handle<Object>>()))
    return false;
  auto asset = [](const Value& v) { return v.tryAs<std::shared_ptr<Asset>>(); };
  // Two separate asset instances with the same path count as equal. The next two lines let a
  // script write the path as a string on either side.
  if (auto x = asset(a), y = asset(b); x && y) return *x == *y || (*x)->path() == (*y)->path();
  if (auto x = asset(a); x && b.is<std::string>()) return (*x)->path() == b.as<std::string>();
  if (auto y = asset(b); y && a.is<std::string>()) return (*y)->path() == a.as<std::string>();
  if (auto x = a.tryAs<glm::vec2>(), y = b.tryAs<glm::vec2>(); x && y) return vectorEqual(*x, *y);
  if (auto x = a.tryAs<glm::vec3>(), y = b.tryAs<glm::vec3>(); x && y) return vectorEqual(*x, *y);
  if (auto x = a.tryAs<glm::vec4>(), y = b.tryAs<glm::vec4>(); x && y) return vectorEqual(*x, *y);
  if (auto x = a.tryAs<glm::quat>(), y = b.tryAs<glm::quat>(); x && y)
    return vectorEqual(glm::vec4(x->x, x->y, x->z, x->w), glm::vec4(y->x, y->y, y->z, y->w));
  if (auto x = a.tryAs<ValueList>(), y = b.tryAs<ValueList>(); x && y) return listEqual(*x, *y);
  return std::nullopt;
}

}  // namespace

bool compareValues(const Value& seen, CompareOp op, const Value& expected) {
  if (ordering(op)) {
    // Something gone is in no order: the expectation fails with what was seen.
    if (seen.isNone() || expected.isNone()) return false;
    float a = 0, b = 0;
    if (auto ia = seen.tryAs<int>(), ib = expected.tryAs<int>(); ia && ib) return decide(op, *ia < *ib, *ia == *ib);
    // Reached when at least one side is not an int, so the tolerance applies here.
    if (seen.toFloat(a) && expected.toFloat(b)) return decide(op, a < b, floatEqual(a, b));
    // Strings order by their bytes, not as words or numbers: "Z" comes before "a", and "10" before
    // "9".
    if (auto x = seen.tryAs<std::string>(), y = expected.tryAs<std::string>(); x && y)
      return decide(op, *x < *y, *x == *y);
    throw ScriptError(fmt::format("{} orders numbers and strings only, not {} ({}) and {} ({})", opText(op),
                                  kindOf(seen), seen.describe(), kindOf(expected), expected.describe()));
  }
  auto e = equal(seen, expected);
  // Has to come before the Ne case below; otherwise `!=` between unrelated kinds would simply hold
  // and hide the mistake.
  if (!e)
    throw ScriptError(fmt::format("cannot compare {} ({}) with {} ({})", kindOf(seen), seen.describe(),
                                  kindOf(expected), expected.describe()));
  return op == CompareOp::Eq ? *e : !*e;
}

}  // namespace engine::scenario
