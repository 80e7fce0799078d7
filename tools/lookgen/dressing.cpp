#include "dressing.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace lookgen {
namespace {

using nlohmann::ordered_json;
constexpr double kPi = 3.14159265358979323846;

double round2(double v) { return std::round(v * 100.0) / 100.0; }

ordered_json part(const std::string& name, const char* shape, std::array<double, 3> pos, std::array<double, 3> size,
                  const std::string& material, double turnY = 0) {
  // Paving a few centimetres high has nothing under it to shade: it stays out of the shadow map.
  const bool flat = size[1] <= 0.15;
  ordered_json o = {{"name", name}, {"position", {round2(pos[0]), round2(pos[1]), round2(pos[2])}}};
  if (turnY != 0) o["rotation"] = {0, round2(turnY), 0};
  o["components"] = {{{"type", "Renderer"},
                      {"shape", shape},
                      {"size", {size[0], size[1], size[2]}},
                      {"materials", {fmt::format("materials/{}.json", material)}}}};
  if (flat) o["components"][0]["castShadows"] = false;
  return o;
}

// The traffic lanes are a 16-sided ring at radii 74 and 79 (tools/levelgen); the road, its
// kerb and the outer pavement follow the same ring, one straight piece per side.
constexpr int kSides = 16;
constexpr double kRoadRadius = 76.5, kRoadWidth = 11.5;
constexpr double kWalkRadius = 84.25, kWalkWidth = 4.0;

void ring(ordered_json& children, const char* name, double radius, double width, double height, double top,
          const std::string& material) {
  const double outer = radius + width / 2;
  const double length = 2 * outer * std::tan(kPi / kSides) + 0.2;
  for (int k = 0; k < kSides; ++k) {
    const double a = 2 * kPi * (k + 0.5) / kSides;  // the middle of side k
    const double r = radius * std::cos(kPi / kSides);
    // Turned about Y so the piece's length (its z) runs along the side.
    children.push_back(part(fmt::format("{}_{}", name, k + 1), "box", {r * std::cos(a), top - height / 2, r * std::sin(a)},
                            {width, height, round2(length)}, material, -a * 180 / kPi));
  }
}

// The game scene's eight buildings (14 × 18 × 14), in its order; each kind has its own roof.
struct Building {
  double x, z;
  int kind;  // 0 brick with a water tank, 1 concrete with plant boxes, 2 panelled with a glass hood
};
constexpr Building kBuildings[] = {{57.32, 17.73, 0}, {28.01, 53.06, 1}, {-17.69, 57.35, 2}, {-53.04, 28.1, 0},
                                   {-57.35, -17.73, 1}, {-28.1, -53.06, 2}, {17.59, -57.35, 0}, {52.99, -28.1, 1}};
constexpr double kHalf = 7.0, kTop = 18.0;

ordered_json roof(const Building& b, int index) {
  ordered_json parts = ordered_json::array();
  const std::string n = fmt::format("Roof_{}", index + 1);
  parts.push_back(part(n + "_Deck", "box", {b.x, kTop + 0.05, b.z}, {13.8, 0.1, 13.8}, "roof_gravel"));
  const char* rim = b.kind == 0 ? "facade_concrete" : "steel";
  parts.push_back(part(n + "_RimN", "box", {b.x, kTop + 0.4, b.z + kHalf - 0.2}, {14.2, 0.8, 0.4}, rim));
  parts.push_back(part(n + "_RimS", "box", {b.x, kTop + 0.4, b.z - kHalf + 0.2}, {14.2, 0.8, 0.4}, rim));
  parts.push_back(part(n + "_RimE", "box", {b.x + kHalf - 0.2, kTop + 0.4, b.z}, {0.4, 0.8, 13.4}, rim));
  parts.push_back(part(n + "_RimW", "box", {b.x - kHalf + 0.2, kTop + 0.4, b.z}, {0.4, 0.8, 13.4}, rim));
  switch (b.kind) {
    case 0:
      for (double dx : {-1.2, 1.2})
        for (double dz : {-1.2, 1.2})
          parts.push_back(part(fmt::format("{}_TankLeg_{}{}", n, dx > 0, dz > 0), "cylinder",
                               {b.x + 3 + dx, kTop + 1, b.z - 3 + dz}, {0.25, 2, 0.25}, "steel"));
      parts.push_back(part(n + "_Tank", "cylinder", {b.x + 3, kTop + 3.2, b.z - 3}, {3.4, 2.4, 3.4}, "bench_wood"));
      parts.push_back(part(n + "_TankLid", "cone", {b.x + 3, kTop + 4.9, b.z - 3}, {3.8, 1.0, 3.8}, "dark_metal"));
      break;
    case 1:
      parts.push_back(part(n + "_Plant_1", "box", {b.x - 2.5, kTop + 0.8, b.z + 2}, {3, 1.6, 2}, "steel"));
      parts.push_back(part(n + "_Plant_2", "box", {b.x + 2.5, kTop + 0.6, b.z - 2.5}, {2, 1.2, 2}, "steel"));
      parts.push_back(part(n + "_Fan", "cylinder", {b.x + 2.5, kTop + 1.25, b.z - 2.5}, {1.6, 0.1, 1.6}, "dark_metal"));
      break;
    default:
      parts.push_back(part(n + "_Hood", "box", {b.x, kTop + 1.2, b.z}, {8, 2.4, 8}, "facade_panel"));
      parts.push_back(part(n + "_HoodGlass", "box", {b.x, kTop + 2.5, b.z}, {7, 0.2, 7}, "glass"));
      break;
  }
  // A plinth round the foot: every building stands on its own base course.
  const char* base = b.kind == 0 ? "facade_concrete" : "dark_metal";
  parts.push_back(part(n + "_Plinth", "box", {b.x, 0.6, b.z}, {14.3, 1.2, 14.3}, base));
  return parts;
}

// Trees on the grass outside the ring and benches and bins on the plaza, spaced evenly so
// none stands on the road.
void props(ordered_json& children) {
  for (int k = 0; k < 20; ++k) {
    const double a = 2 * kPi * (k + 0.25) / 20;
    const double r = 95 + 6 * std::sin(k * 2.3);
    const double x = r * std::cos(a), z = r * std::sin(a);
    const double h = 4.5 + 1.5 * std::cos(k * 1.7);
    children.push_back(part(fmt::format("Tree_{}_Trunk", k + 1), "cylinder", {x, h / 2, z}, {0.6, h, 0.6}, "tree_bark"));
    children.push_back(part(fmt::format("Tree_{}_Crown", k + 1), "sphere", {x, h + 1.2, z}, {4.2, 3.8, 4.2}, "tree_leaves"));
    children.push_back(part(fmt::format("Tree_{}_Top", k + 1), "sphere", {x + 0.4, h + 2.6, z - 0.3}, {2.8, 2.6, 2.8},
                            "tree_leaves"));
  }
  for (int k = 0; k < 8; ++k) {
    // Between the buildings, facing the middle.
    const double a = 2 * kPi * (k + 0.5) / 8 + 0.39;
    const double r = 64;
    const double x = r * std::cos(a), z = r * std::sin(a);
    const double turn = -a * 180 / kPi;
    const double tx = -std::sin(a), tz = std::cos(a);  // along the ring
    children.push_back(part(fmt::format("Bench_{}_Seat", k + 1), "box", {x, 0.5, z}, {0.6, 0.1, 2.4}, "bench_wood", turn));
    children.push_back(part(fmt::format("Bench_{}_Back", k + 1), "box", {x + 0.28 * std::cos(a), 0.85, z + 0.28 * std::sin(a)},
                            {0.1, 0.6, 2.4}, "bench_wood", turn));
    for (double s : {-1.0, 1.0})
      children.push_back(part(fmt::format("Bench_{}_Leg{}", k + 1, s > 0 ? 2 : 1), "box",
                              {x + s * 1.0 * tx, 0.25, z + s * 1.0 * tz}, {0.5, 0.5, 0.1}, "dark_metal", turn));
    children.push_back(part(fmt::format("Bin_{}", k + 1), "cylinder", {x + 2.2 * tx, 0.45, z + 2.2 * tz}, {0.6, 0.9, 0.6},
                            "tyre"));
  }
}

}  // namespace

ordered_json cityDressing() {
  ordered_json children = ordered_json::array();
  children.push_back(part("Plaza", "cylinder", {0, 0.015, 0}, {143, 0.03, 143}, "pavement"));
  ring(children, "Road", kRoadRadius, kRoadWidth, 0.04, 0.05, "road");
  ring(children, "Walk", kWalkRadius, kWalkWidth, 0.12, 0.12, "pavement");
  for (size_t i = 0; i < std::size(kBuildings); ++i)
    for (auto& p : roof(kBuildings[i], static_cast<int>(i))) children.push_back(std::move(p));
  props(children);
  return {{"name", "CityDressing"}, {"components", {{{"type", "CombineChildren"}}}}, {"children", children}};
}

}  // namespace lookgen
