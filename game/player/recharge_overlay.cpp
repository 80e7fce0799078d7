/*
 * Adds to the fill of a button's overlay and reports true only on the call that completes it; a
 * missing overlay or image gives false, the same answer as one still filling.
 */
#include "player/recharge_overlay.h"

#include "scene/object.h"
#include "ui/button.h"
#include "ui/image.h"

namespace ironshift {

bool fillRechargeOverlay(engine::Object& button, std::size_t overlayChild, float amount) {
  engine::Object* overlay = button.child(overlayChild);
  auto* fill = overlay ? overlay->getComponent<engine::Image>() : nullptr;
  if (!fill) return false;
  fill->fillAmount = fill->fillAmount + amount;
  if (fill->fillAmount != 1.0f) return false;
  if (auto* b = button.getComponent<engine::Button>()) b->interactable = true;
  overlay->setActive(false);
  fill->fillAmount = 0.0f;
  return true;
}

}  // namespace ironshift
