#pragma once
// Small helpers the level generator's parts share: positions on rings round the city's centre,
// rounded so the file reads well, and the yaw along a ring.

#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace levelgen {

using nlohmann::ordered_json;

inline constexpr double kTau = 6.283185307179586;
inline constexpr double kDegrees = 57.29577951308232;

// Rounded to centimetres.
inline double cm(double v) { return std::round(v * 100.0) / 100.0; }

// The point `radius` from the centre at `angle` (radians, from +x towards +z).
inline ordered_json at(double radius, double angle, double height = 0.0) {
  return {cm(radius * std::cos(angle)), height, cm(radius * std::sin(angle))};
}

// The yaw that points along +z turned to face `angle`'s tangent, anticlockwise or not.
inline double tangentYaw(double angle, bool clockwise) {
  const double deg = 90.0 - angle * kDegrees + (clockwise ? 180.0 : 0.0);
  return cm(std::fmod(deg + 720.0, 360.0));
}

// The yaw that faces the centre from `angle`.
inline double inwardYaw(double angle) { return cm(std::fmod(270.0 - angle * kDegrees + 720.0, 360.0)); }

inline std::string clockText(double seconds) {
  const int s = static_cast<int>(seconds);
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace levelgen
