/*
 * Collects the world's static colliders as one triangle list for building the navigation mesh.
 * gatherGeometry filters the colliders, asks modeFor how each counts, and feeds mesh triangles or
 * a box to Builder, which appends vertices, indices and a walkable flag per triangle while
 * widening the bounds. Geometry that is not walkable is still added with flag 0; only Ignore
 * leaves it out.
 */
#include "navigation/nav_geometry.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "core/world.h"
#include "navigation/nav_markers.h"
#include "physics/character_controller.h"
#include "physics/shape_colliders.h"
#include "scene/object.h"

namespace engine::nav_detail {

namespace {

// The nearest modifier on the object or its ancestors decides.
NavMeshModifier::Mode modeFor(const Object& o) {
  // The search starts at the object itself, so a child's modifier overrides its parent's; disabled
  // ones are passed over.
  for (const Object* p = &o; p; p = p->parent())
    for (NavMeshModifier* m : p->getComponents<NavMeshModifier>())
      if (m->enabled()) return m->mode;
  return NavMeshModifier::Mode::Walkable;
}

struct Builder {
  NavGeometry& g;
  void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool walkable) {
    // verts holds three floats per vertex, hence the division. Triangles share no vertices, so the
    // indices are simply the next three.
    const int base = static_cast<int>(g.verts.size() / 3);
    for (const glm::vec3& v : {a, b, c}) {
      g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
      g.bmin = glm::min(g.bmin, v);
      g.bmax = glm::max(g.bmax, v);
    }
    g.tris.insert(g.tris.end(), {base, base + 1, base + 2});
    g.walkable.push_back(walkable ? 1 : 0);
  }
  // A unit cube's faces under `m`: twelve triangles.
  void box(const glm::mat4& m, bool walkable) {
    glm::vec3 c[8];
    // The bits of i pick the corner's sides: 1 for x, 2 for y, 4 for z, so i = 5 is (0.5, -0.5,
    // 0.5).
    for (int i = 0; i < 8; ++i)
      c[i] = glm::vec3(m * glm::vec4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1));
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
      triangle(c[f[0]], c[f[1]], c[f[2]], walkable);
      triangle(c[f[0]], c[f[2]], c[f[3]], walkable);
    }
  }
};

}  // namespace

NavGeometry gatherGeometry(World& world) {
  NavGeometry g;
  // Bounds start inside out so that the first vertex sets both; with no geometry they are put back
  // to zero at the end.
  g.bmin = glm::vec3(1e30f);
  g.bmax = glm::vec3(-1e30f);
  Builder b{g};
  world.forEachObject([&](Object& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& comp : o.components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      // Triggers, characters and colliders attached to a rigid body are left out, so the mesh is
      // built from static shapes.
      if (!c || !c->inSimulation() || c->isTrigger || c->isCharacter() || c->attachedRigidBody()) continue;
      const NavMeshModifier::Mode mode = modeFor(o);
      if (mode == NavMeshModifier::Mode::Ignore) continue;
      const bool walkable = mode == NavMeshModifier::Mode::Walkable;
      const glm::mat4 toWorld = o.transform().localToWorld();
      const ShapeDesc s = c->shape();
      // An endless plane has no bounds to tile: walkable ground for agents is a box or a mesh.
      if (s.kind == ShapeDesc::Kind::Plane) continue;
      if (s.kind == ShapeDesc::Kind::Mesh && s.mesh) {
        const auto& v = s.mesh->vertices;
        const auto& idx = s.mesh->indices;
        // i + 2 < size drops an incomplete last triangle: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
          auto at = [&](int k) { return glm::vec3(toWorld * glm::vec4(v[idx[i + k]], 1)); };
          b.triangle(at(0), at(1), at(2), walkable);
        }
        continue;
      }
      // Boxes as they are; spheres and capsules by their bounding boxes, which is what they
      // take from the walkable surface.
      glm::vec3 size = s.size;
      if (s.kind == ShapeDesc::Kind::Sphere) size = glm::vec3(2 * s.radius);
      if (s.kind == ShapeDesc::Kind::Capsule) {
        size = glm::vec3(2 * s.radius);
        // The long axis is at least the diameter: radius 0.5, height 2 and direction 1 give (1, 2,
        // 1), while height 0.6 gives a cube of side 1.
        size[std::clamp(s.direction, 0, 2)] = std::max(s.height, 2 * s.radius);
      }
      // Translate before scale, so the size stretches the unit cube about the collider's centre
      // and does not scale the centre's offset.
      glm::mat4 m = glm::translate(toWorld, c->center);
      m = glm::scale(m, size);
      b.box(m, walkable);
    }
  });
  if (g.empty()) g.bmin = g.bmax = glm::vec3(0);
  return g;
}

}  // namespace engine::nav_detail
