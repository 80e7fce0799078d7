#pragma once
// The primitive a part is drawn as. Every shape fills the box `size` (full extents, in the
// object's own units) around `centre`:
//   box       that box;
//   sphere    the ellipsoid touching its faces (size 1 = diameter 1);
//   cylinder  upright along +Y: height size.y, diameters size.x and size.z;
//   capsule   upright along +Y: total height size.y including the round ends, diameters x, z;
//   cone      base (diameters x, z) at the bottom face, apex at the middle of the top face.
// In data a shape is its name: "box", "sphere", "cylinder", "capsule", "cone".
//
// An outline changes only what is drawn, inside the same box (colliders, navigation and bounds
// keep the shape): "wedge" slopes the top from full height at -Z down to a fifth of it at +Z;
// "taperedBox" and "taperedCylinder" narrow the top to 0.6 of the base; "tyre" is a ring round
// +Y with a hole a third across; "dome" is half an ellipsoid standing on its flat base.

#include <optional>
#include <string>
#include <string_view>

#include "reflect/field_traits.h"

namespace engine {

enum class Shape { Box, Sphere, Cylinder, Capsule, Cone };

const char* shapeName(Shape s);
std::optional<Shape> shapeFromName(std::string_view name);

enum class Outline { Plain, Wedge, TaperedBox, TaperedCylinder, Tyre, Dome };

const char* outlineName(Outline o);
std::optional<Outline> outlineFromName(std::string_view name);

// Shapes are named in data, not numbered: a bad name is refused with the list of good ones.
template <>
struct FieldTraits<Shape, void> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value get(Shape s) { return Value(std::string(shapeName(s))); }
  static bool set(Shape& s, const Value& v, std::string& err);
};

template <>
struct FieldTraits<Outline, void> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value get(Outline o) { return Value(std::string(outlineName(o))); }
  static bool set(Outline& o, const Value& v, std::string& err);
};

}  // namespace engine
