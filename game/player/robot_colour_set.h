#pragma once
// Paints the robot in the colour set of the chosen robot ("VehicleIndex", 0 to 2): entry 1 of
// each body part's materials and entry 0 of each head part's, the same entries the level's
// form texturing swaps, so the two always agree.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "model/material.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class RobotColourSet : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> bodyParts;
  std::vector<engine::Handle<engine::Object>> headParts;
  std::vector<std::shared_ptr<engine::Material>> bodyMaterials;  // one per robot
  std::vector<std::shared_ptr<engine::Material>> headMaterials;

  // Paints set `index` (clamped to the sets there are).
  void Apply(int index);

  void onWake() override;

  static void reflect(engine::Reflector<RobotColourSet>& r) {
    r.field("bodyParts", &RobotColourSet::bodyParts)
        .field("headParts", &RobotColourSet::headParts)
        .field("bodyMaterials", &RobotColourSet::bodyMaterials)
        .field("headMaterials", &RobotColourSet::headMaterials);
    r.op("Apply", &RobotColourSet::Apply);
  }
};

}  // namespace ironshift
