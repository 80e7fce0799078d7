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
}  // namespace

const char* shapeName(Shape s) {
  for (const auto& [shape, name] : kNames)
    if (shape == s) return name;
  return "?";
}

std::optional<Shape> shapeFromName(std::string_view name) {
  for (const auto& [shape, n] : kNames)
    if (name == n) return shape;
  return std::nullopt;
}

bool FieldTraits<Shape, void>::set(Shape& s, const Value& v, std::string& err) {
  if (auto str = v.tryAs<std::string>()) {
    if (auto shape = shapeFromName(*str)) {
      s = *shape;
      return true;
    }
    err = fmt::format("unknown shape \"{}\" (use box, sphere, cylinder, capsule or cone)", *str);
    return false;
  }
  err = fmt::format("expected a shape name, got {}", v.describe());
  return false;
}

const char* outlineName(Outline o) {
  for (const auto& [outline, name] : kOutlines)
    if (outline == o) return name;
  return "?";
}

std::optional<Outline> outlineFromName(std::string_view name) {
  for (const auto& [outline, n] : kOutlines)
    if (name == n) return outline;
  return std::nullopt;
}

bool FieldTraits<Outline, void>::set(Outline& o, const Value& v, std::string& err) {
  if (auto str = v.tryAs<std::string>()) {
    if (auto outline = outlineFromName(*str)) {
      o = *outline;
      return true;
    }
    err = fmt::format("unknown outline \"{}\" (use plain, wedge, taperedBox, taperedCylinder, tyre or dome)", *str);
    return false;
  }
  err = fmt::format("expected an outline name, got {}", v.describe());
  return false;
}

}  // namespace engine
