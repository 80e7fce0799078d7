/*
 * Converts shapes and outlines to and from the names used in data. One table per enum serves both
 * directions through shared templates, and the FieldTraits setters add the wording of their
 * errors. A new enum value needs its table row, the array's size and the choices text changed
 * together.
 */
#include "model/shape.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<Shape, const char*>, 5> kNames = {{
    {Shape::Box, "box"},
    {Shape::Sphere, "sphere"},
    {Shape::Cylinder, "cylinder"},
    {Shape::Capsule, "capsule"},
    {Shape::Cone, "cone"},
}};

constexpr std::array<std::pair<Outline, const char*>, 6> kOutlines = {{
    {Outline::Plain, "plain"},
    {Outline::Wedge, "wedge"},
    {Outline::TaperedBox, "taperedBox"},
    {Outline::TaperedCylinder, "taperedCylinder"},
    {Outline::Tyre, "tyre"},
    {Outline::Dome, "dome"},
}};

// Linear search; a value without a row gives "?", which valueIn does not accept back.
template <class E, std::size_t N>
const char* nameIn(const std::array<std::pair<E, const char*>, N>& table, E e) {
  for (const auto& [value, name] : table)
    if (value == e) return name;
  return "?";
}

// The match is exact and case-sensitive: "box" is found, "Box" is not.
template <class E, std::size_t N>
std::optional<E> valueIn(const std::array<std::pair<E, const char*>, N>& table, std::string_view name) {
  for (const auto& [value, n] : table)
    if (name == n) return value;
  return std::nullopt;
}

// A field naming one entry of `table`; `what` ("shape") and `aWhat` ("a shape") word the errors.
template <class E, std::size_t N>
bool setByName(const std::array<std::pair<E, const char*>, N>& table, const char* what, const char* aWhat,
               const char* choices, E& out, const Value& v, std::string& err) {
  // out is written only on a match, so a refused name leaves the field as it was. For a shape,
  // "cube" gives: unknown shape "cube" (use box, sphere, cylinder, capsule or cone).
  if (auto str = v.tryAs<std::string>()) {
    if (auto value = valueIn(table, *str)) {
      out = *value;
      return true;
    }
    err = fmt::format("unknown {} \"{}\" (use {})", what, *str, choices);
    return false;
  }
  // Reached when the value yields no string; the error then describes what was given instead.
  err = fmt::format("expected {} name, got {}", aWhat, v.describe());
  return false;
}
}  // namespace

const char* shapeName(Shape s) { return nameIn(kNames, s); }
std::optional<Shape> shapeFromName(std::string_view name) { return valueIn(kNames, name); }

bool FieldTraits<Shape, void>::set(Shape& s, const Value& v, std::string& err) {
  return setByName(kNames, "shape", "a shape", "box, sphere, cylinder, capsule or cone", s, v, err);
}

const char* outlineName(Outline o) { return nameIn(kOutlines, o); }
std::optional<Outline> outlineFromName(std::string_view name) { return valueIn(kOutlines, name); }

bool FieldTraits<Outline, void>::set(Outline& o, const Value& v, std::string& err) {
  return setByName(kOutlines, "outline", "an outline", "plain, wedge, taperedBox, taperedCylinder, tyre or dome", o, v, err);
}

}  // namespace engine
