/*
 * Copies the walker's and arsenal's read-outs into the display widgets after each frame and
 * changes nothing in either. Every widget handle is optional, and a missing walker does not stop
 * the arsenal's part.
 */
#include "mech_kit/mech_hud.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "mech_kit/mech_arsenal.h"
#include "mech_kit/mech_walker.h"
#include "scene/object.h"
#include "ui/image.h"
#include "ui/text.h"

namespace mech {

namespace {
const glm::vec4 kFuel{0.35f, 0.8f, 1.0f, 1.0f};
const glm::vec4 kFuelLow{1.0f, 0.3f, 0.2f, 1.0f};
}  // namespace

void MechHud::onAfterFrame() {
  if (walker && fuelGauge) {
    const float f = walker->FuelFraction();
    fuelGauge->fillAmount = f;
    // The switch is strict: at exactly lowFuel the gauge keeps its normal colour.
    fuelGauge->color = f < lowFuel ? kFuelLow : kFuel;
  }
  if (!arsenal) return;
  if (missileGauge) missileGauge->fillAmount = arsenal->missileCharge;
  engine::Object* locked = arsenal->lockedTarget.get();
  // Calls setActive only when the marker's state differs from the lock.
  if (lockMarker && lockMarker->activeSelf() != (locked != nullptr)) lockMarker->setActive(locked != nullptr);
  if (lockText && locked) {
    const float d = glm::distance(locked->transform().position(), arsenal->transform().position());
    // Rounds to the nearest whole number, so 12.6 reads 13; without a lock the old text stays.
    lockText->text = fmt::format("LOCK {} m", static_cast<int>(std::lround(d)));
  }
}

void MechHud::reflect(engine::Reflector<MechHud>& r) {
  using H = MechHud;
  r.field("walker", &H::walker)
      .field("arsenal", &H::arsenal)
      .field("fuelGauge", &H::fuelGauge)
      .field("missileGauge", &H::missileGauge)
      .field("lockMarker", &H::lockMarker)
      .field("lockText", &H::lockText)
      .field("lowFuel", &H::lowFuel);
}

}  // namespace mech
