#include "presentation/button_sounds.h"

#include "core/world.h"

namespace ironshift {

void Animationsoundcntroller::playsound() {
  if (btnsounds.empty()) return;
  const int i = world().random().range(0, static_cast<int>(btnsounds.size()));
  platform::playOnce(audiosource, btnsounds[static_cast<size_t>(i)]);
}

}  // namespace ironshift
