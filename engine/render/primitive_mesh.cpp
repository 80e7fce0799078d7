#include "render/primitive_mesh.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// How finely round shapes are cut: around the Y axis, and per quarter circle of a sphere. Both
// counts are multiples of four, so every detail reaches the same bounds.
struct Cuts {
  int segments, rings;
};
constexpr Cuts cutsOf(MeshDetail d) { return d == MeshDetail::Fine ? Cuts{24, 12} : Cuts{12, 4}; }

void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3& pa = m.vertices[a].position;
  const glm::vec3 n = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  if (glm::dot(n, n) < 1e-12f) return;  // a pole or an apex folds one triangle of a quad away
  // Wind by the surface normal so every maker below may list corners in any order.
  const glm::vec3 want = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(n, want) >= 0) m.indices.insert(m.indices.end(), {a, b, c});
  else m.indices.insert(m.indices.end(), {a, c, b});
}

MeshData box() {
  MeshData m;
  const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                            glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
  for (const glm::vec3& n : normals) {
    // Axes spanning the face so a texture reads the right way round seen from outside: u is
    // right and v up for a viewer facing the face (upright; north-up for top and bottom).
    const glm::vec3 upRef = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::cross(n, upRef);
    const glm::vec3 v = glm::cross(u, n);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)};
    for (const glm::vec2& c : corners)
      m.vertices.push_back({0.5f * (n + c.x * u + c.y * v), n, (c + 1.0f) * 0.5f});
    addTriangle(m, base, base + 1, base + 2);
    addTriangle(m, base, base + 2, base + 3);
  }
  return m;
}

// A box swept by a sphere: an inner box of half size 0.5 - r whose surface is pushed out by r
// along the way from it, so faces stay flat and edges and corners turn on quarter circles.
// Each face is a grid whose lines near the rim sample the turn evenly; the rims of
// neighbouring faces meet at 45 degrees, where their points and normals agree.
MeshData roundedBox(Cuts cuts) {
  constexpr float r = 1.0f / 6.0f, h = 0.5f - r;
  const int steps = cuts.rings >= 8 ? 2 : 1;  // grid lines over each face's share of a turn
  std::vector<float> line;                     // grid lines across a face, -0.5 to 0.5
  for (int k = steps; k >= 1; --k) line.push_back(-h - r * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / steps));
  line.push_back(-h);
  line.push_back(h);
  for (int k = 1; k <= steps; ++k) line.push_back(h + r * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / steps));
  MeshData m;
  const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                            glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
  const auto n = static_cast<std::uint32_t>(line.size());
  for (const glm::vec3& f : normals) {
    // The same face axes as the plain box, so textures lie the same way.
    const glm::vec3 upRef = std::abs(f.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::cross(f, upRef), v = glm::cross(u, f);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (float b : line)
      for (float a : line) {
        const glm::vec3 p = 0.5f * f + a * u + b * v;
        const glm::vec3 inner = glm::clamp(p, glm::vec3(-h), glm::vec3(h));
        const glm::vec3 out = glm::normalize(p - inner);
        m.vertices.push_back({inner + r * out, out, {a + 0.5f, b + 0.5f}});
      }
    for (std::uint32_t j = 0; j + 1 < n; ++j)
      for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t q = base + j * n + i;
        addTriangle(m, q, q + 1, q + n + 1);
        addTriangle(m, q, q + n + 1, q + n);
      }
  }
  return m;
}

// A point of a profile revolved around Y: distance from the axis, height, and the normal's
// outward and upward parts.
struct ProfilePoint {
  float radius, y, normalOut, normalUp;
};

// Revolves each strip of profile points around Y and joins consecutive points of a strip.
MeshData revolve(const std::vector<std::vector<ProfilePoint>>& strips, Cuts cuts) {
  const int kSegments = cuts.segments;
  MeshData m;
  for (const auto& strip : strips) {
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (size_t i = 0; i < strip.size(); ++i) {
      const ProfilePoint& p = strip[i];
      for (int j = 0; j <= kSegments; ++j) {
        const float a = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
        const float c = std::cos(a), s = std::sin(a);
        const glm::vec3 n = glm::normalize(glm::vec3(p.normalOut * c, p.normalUp, p.normalOut * s));
        const float v = strip.size() > 1 ? static_cast<float>(i) / static_cast<float>(strip.size() - 1) : 0.0f;
        m.vertices.push_back({{p.radius * c, p.y, p.radius * s}, n, {static_cast<float>(j) / static_cast<float>(kSegments), v}});
      }
    }
    const auto row = static_cast<std::uint32_t>(kSegments + 1);
    for (size_t i = 0; i + 1 < strip.size(); ++i)
      for (std::uint32_t j = 0; j + 1 < row; ++j) {
        const std::uint32_t a = first + static_cast<std::uint32_t>(i) * row + j;
        const std::uint32_t b = a + row;
        addTriangle(m, a, a + 1, b + 1);
        addTriangle(m, a, b + 1, b);
      }
  }
  return m;
}

// Quarter circle of a hemisphere of radius r centred at height cy, from the equator to the pole.
std::vector<ProfilePoint> hemisphere(float r, float cy, bool up, Cuts cuts) {
  std::vector<ProfilePoint> out;
  for (int i = 0; i <= cuts.rings; ++i) {
    const float phi = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(cuts.rings);
    const float sy = up ? std::sin(phi) : -std::sin(phi);
    out.push_back({r * std::cos(phi), cy + r * sy, std::cos(phi), sy});
  }
  return out;
}

std::vector<ProfilePoint> reversed(std::vector<ProfilePoint> v) { return {v.rbegin(), v.rend()}; }

MeshData sphere(Cuts cuts) {
  auto lower = reversed(hemisphere(0.5f, 0.0f, false, cuts));
  auto upper = hemisphere(0.5f, 0.0f, true, cuts);
  lower.insert(lower.end(), upper.begin() + 1, upper.end());
  return revolve({lower}, cuts);
}

MeshData cylinder(Cuts cuts) {
  return revolve({{{0, -1, 0, -1}, {0.5f, -1, 0, -1}},
                  {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}},
                  {{0.5f, 1, 0, 1}, {0, 1, 0, 1}}},
                 cuts);
}

MeshData capsule(Cuts cuts) {
  auto profile = reversed(hemisphere(0.5f, -0.5f, false, cuts));
  auto upper = hemisphere(0.5f, 0.5f, true, cuts);
  profile.insert(profile.end(), upper.begin(), upper.end());
  return revolve({profile}, cuts);
}

MeshData cone(Cuts cuts) {
  // The side's normal leans up by the slope: height 1 over radius 0.5.
  const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
  return revolve({{{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, {{0.5f, -0.5f, n.x, n.y}, {0, 0.5f, n.x, n.y}}}, cuts);
}

// A solid of flat faces from its corners: each face is a convex polygon of corner indices.
MeshData flatFaced(const std::vector<glm::vec3>& corners, const std::vector<std::vector<int>>& faces) {
  MeshData m;
  for (const auto& face : faces) {
    const glm::vec3 a = corners[face[0]], b = corners[face[1]], c = corners[face[2]];
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    glm::vec3 mid(0.0f);
    for (int i : face) mid += corners[i];
    if (glm::dot(n, mid) < 0) n = -n;  // every solid here holds the origin
    // Texture axes as the box lays them: u across the face, v up it.
    const glm::vec3 upRef = std::abs(n.y) > 0.7f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::normalize(glm::cross(n, upRef)), v = glm::cross(u, n);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i : face) m.vertices.push_back({corners[i], n, {glm::dot(corners[i], u) + 0.5f, glm::dot(corners[i], v) + 0.5f}});
    for (std::uint32_t k = 1; k + 1 < face.size(); ++k) addTriangle(m, base, base + k, base + k + 1);
  }
  return m;
}

// Corners 0-3 round the bottom, 4-7 the same round the top.
const std::vector<std::vector<int>> kSixFaces = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                 {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

MeshData wedge() {
  constexpr float front = -0.5f + 0.2f;  // the low end's top
  return flatFaced({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
                    {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, front, 0.5f}, {-0.5f, front, 0.5f}},
                   kSixFaces);
}

MeshData taperedBox() {
  constexpr float t = 0.3f;  // half the top's width
  return flatFaced({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
                    {-t, 0.5f, -t}, {t, 0.5f, -t}, {t, 0.5f, t}, {-t, 0.5f, t}},
                   kSixFaces);
}

MeshData quad() {
  MeshData m;
  const glm::vec3 n(0, 0, -1);
  m.vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}}, {{0.5f, -0.5f, 0}, n, {1, 0}},
                {{0.5f, 0.5f, 0}, n, {1, 1}}, {{-0.5f, 0.5f, 0}, n, {0, 1}}};
  addTriangle(m, 0, 1, 2);
  addTriangle(m, 0, 2, 3);
  return m;
}

MeshData plane() {
  MeshData m;
  const glm::vec3 n(0, 1, 0);
  constexpr int kCells = 10;  // a grid, so fog and lighting vary across it per vertex too
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float fx = static_cast<float>(x) / kCells, fz = static_cast<float>(z) / kCells;
      m.vertices.push_back({{10.0f * fx - 5.0f, 0, 10.0f * fz - 5.0f}, n, {fx, fz}});
    }
  for (std::uint32_t z = 0; z < kCells; ++z)
    for (std::uint32_t x = 0; x < kCells; ++x) {
      const std::uint32_t a = z * (kCells + 1) + x;
      addTriangle(m, a, a + 1, a + kCells + 2);
      addTriangle(m, a, a + kCells + 2, a + kCells + 1);
    }
  return m;
}

MeshData taperedCylinder(Cuts cuts) {
  constexpr float top = 0.3f;
  const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f - top));  // the side leans in by 0.2 over 1
  return revolve({{{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}},
                  {{0.5f, -0.5f, n.x, n.y}, {top, 0.5f, n.x, n.y}},
                  {{top, 0.5f, 0, 1}, {0, 0.5f, 0, 1}}},
                 cuts);
}

// The tyre's section is an ellipse from radius 0.18 to 0.5 and the full height.
MeshData tyre(Cuts cuts) {
  constexpr float centre = 0.34f, halfWidth = 0.16f, halfHeight = 0.5f;
  const int steps = cuts.rings >= 8 ? 16 : 8;  // multiples of four: the extremes are on it
  std::vector<ProfilePoint> section;
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
    const float c = std::cos(a), sn = std::sin(a);
    const glm::vec2 n = glm::normalize(glm::vec2(c / halfWidth, sn / halfHeight));
    section.push_back({centre + halfWidth * c, halfHeight * sn, n.x, n.y});
  }
  return revolve({section}, cuts);
}

MeshData dome(Cuts cuts) {
  std::vector<ProfilePoint> shell;
  for (int i = 0; i <= cuts.rings; ++i) {
    const float phi = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(cuts.rings);
    // Half an ellipsoid 1 across and 1 high: the normal of (r cos, 2r sin) leans by the stretch.
    const glm::vec2 n = glm::normalize(glm::vec2(2.0f * std::cos(phi), std::sin(phi)));
    shell.push_back({0.5f * std::cos(phi), -0.5f + std::sin(phi), n.x, n.y});
  }
  return revolve({{{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, shell}, cuts);
}

Aabb boundsOf(const MeshData& m) {
  Aabb b{m.vertices.front().position, m.vertices.front().position};
  for (const auto& v : m.vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

}  // namespace

MeshData buildPrimitive(MeshShape shape, MeshDetail detail) {
  const Cuts cuts = cutsOf(detail);
  MeshData m;
  switch (shape) {
    case MeshShape::Box: m = box(); break;
    case MeshShape::Sphere: m = sphere(cuts); break;
    case MeshShape::Cylinder: m = cylinder(cuts); break;
    case MeshShape::Capsule: m = capsule(cuts); break;
    case MeshShape::Cone: m = cone(cuts); break;
    case MeshShape::Quad: m = quad(); break;
    case MeshShape::Plane: m = plane(); break;
    case MeshShape::RoundedBox: m = roundedBox(cuts); break;
    case MeshShape::Wedge: m = wedge(); break;
    case MeshShape::TaperedBox: m = taperedBox(); break;
    case MeshShape::TaperedCylinder: m = taperedCylinder(cuts); break;
    case MeshShape::Tyre: m = tyre(cuts); break;
    case MeshShape::Dome: m = dome(cuts); break;
  }
  m.bounds = boundsOf(m);
  return m;
}

const MeshData& primitiveMesh(MeshShape shape, MeshDetail detail) {
  using Set = std::array<MeshData, kMeshShapeCount>;
  static const std::array<Set, 2> meshes = [] {
    std::array<Set, 2> a;
    for (int d = 0; d < 2; ++d)
      for (int i = 0; i < kMeshShapeCount; ++i) a[d][i] = buildPrimitive(static_cast<MeshShape>(i), static_cast<MeshDetail>(d));
    return a;
  }();
  return meshes[static_cast<size_t>(detail)][static_cast<size_t>(shape)];
}

const Aabb& primitiveBounds(MeshShape shape) { return primitiveMesh(shape).bounds; }

}  // namespace engine
