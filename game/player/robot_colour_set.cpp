/*
 * Reads the saved robot index on waking and has Apply hand it to paint twice, for body and head,
 * each with its own list of materials.
 */
#include "player/robot_colour_set.h"

#include <algorithm>

#include "core/world.h"
#include "model/renderer.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

namespace {

void paint(const std::vector<engine::Handle<engine::Object>>& parts, size_t entry,
           const std::vector<std::shared_ptr<engine::Material>>& sets, int index) {
  if (sets.empty()) return;
  // An index outside the list takes the nearest end: with three sets, 5 paints set 2 and -1 paints
  // set 0.
  const auto& m = sets[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sets.size()) - 1))];
  for (const auto& part : parts) {
    auto* r = part ? part->getComponent<engine::Renderer>() : nullptr;
    if (r && entry <= r->materialCount()) r->setMaterial(entry, m);
  }
}

}  // namespace

void RobotColourSet::Apply(int index) {
  paint(bodyParts, 1, bodyMaterials, index);
  paint(headParts, 0, headMaterials, index);
}

void RobotColourSet::onWake() { Apply(world().prefs().getInt(keys::kVehicleIndex, 0)); }

}  // namespace ironshift
