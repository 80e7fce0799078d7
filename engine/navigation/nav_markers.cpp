/*
 * Checks the numbers a mesh is built from and hands them to the navigation system. A surface
 * copies its fields into a NavBuildSettings, and both waking and Build run that copy through
 * checkSettings, so they accept the same values. Waking only logs a bad field, while Build also
 * refuses to go on. A modifier checks its own mode when it wakes.
 */
#include "navigation/nav_markers.h"

#include <cmath>

#include <fmt/format.h>

#include "core/world.h"
#include "log/log.h"
#include "navigation/navigation_world.h"
#include "scene/object.h"

namespace engine {

void NavMeshSurface::reflect(Reflector<NavMeshSurface>& r) {
  r.field("agentRadius", &NavMeshSurface::agentRadius)
      .field("agentHeight", &NavMeshSurface::agentHeight)
      .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
      .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
      .field("cellSize", &NavMeshSurface::cellSize)
      .field("cellHeight", &NavMeshSurface::cellHeight)
      .field("tileSize", &NavMeshSurface::tileSize)
      .field("buildOnSceneStart", &NavMeshSurface::buildOnSceneStart)
      .op("Build", &NavMeshSurface::Build);
}

NavBuildSettings NavMeshSurface::settings() const {
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlope = agentMaxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.tileSize = tileSize;
  return s;
}

std::string NavMeshSurface::checkFields() const { return checkSettings(settings()); }

void NavMeshSurface::onWake() {
  std::string err = checkFields();
  if (!err.empty()) log::error("{}: NavMeshSurface.{}", object().path(), err);
}

// Checks again because fields may have changed since waking. Without a NavigationWorld in the
// world it does nothing and logs nothing.
void NavMeshSurface::Build() {
  std::string err = checkFields();
  if (!err.empty()) {
    log::error("{}: NavMeshSurface.{}", object().path(), err);
    return;
  }
  if (auto* nav = world().system<NavigationWorld>()) nav->build(settings());
}

void NavMeshModifier::onWake() {
  // Mode is backed by int, so it can hold a number outside its three names; m keeps that number
  // for the message before mode is overwritten.
  const int m = static_cast<int>(mode);
  if (m < 0 || m > 2) {
    log::error("{}: NavMeshModifier.mode must be 0 (walkable), 1 (not walkable) or 2 (ignore) (got {})",
               object().path(), m);
    mode = Mode::Ignore;
    setEnabled(false);
  }
}

std::string checkSettings(const NavBuildSettings& s) {
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  if (!positive(s.agentRadius)) return fmt::format("agentRadius must be above 0 (got {})", s.agentRadius);
  if (!positive(s.agentHeight)) return fmt::format("agentHeight must be above 0 (got {})", s.agentHeight);
  // Written as a negated test so that NaN, which fails every comparison, is reported too.
  if (!(s.agentMaxClimb >= 0)) return fmt::format("agentMaxClimb must be 0 or more (got {})", s.agentMaxClimb);
  if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90))
    return fmt::format("agentMaxSlope must be from 0 to below 90 degrees (got {})", s.agentMaxSlope);
  if (!positive(s.cellSize)) return fmt::format("cellSize must be above 0 (got {})", s.cellSize);
  if (!positive(s.cellHeight)) return fmt::format("cellHeight must be above 0 (got {})", s.cellHeight);
  // With cells of 0.25 m a tile must be at least 2 m wide.
  if (!(s.tileSize >= s.cellSize * 8))
    return fmt::format("tileSize must be at least 8 cells (got {} m with cells of {} m)", s.tileSize, s.cellSize);
  return {};
}

}  // namespace engine
