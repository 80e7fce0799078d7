/*
 * Waking turns off the press sound of every Button and HoldButton on the same object, so it does
 * not double the clip that playsound draws; an empty clip list plays nothing.
 */
#include "presentation/button_sounds.h"

#include "core/world.h"
#include "scene/object.h"
#include "ui/button.h"
#include "ui/hold_button.h"

namespace ironshift {

void Animationsoundcntroller::onWake() {
  for (auto* b : object().getComponents<engine::Button>()) b->pressSound = false;
  for (auto* b : object().getComponents<engine::HoldButton>()) b->pressSound = false;
}

void Animationsoundcntroller::playsound() {
  if (btnsounds.empty()) return;
  const int i = world().random().range(0, static_cast<int>(btnsounds.size()));
  platform::playOnce(audiosource, btnsounds[static_cast<size_t>(i)]);
}

}  // namespace ironshift
