#pragma once
// The ears of the game: sounds placed in the world are heard from the object this sits on
// (a camera). The listener enabled last is the one in use; with none, every sound is flat.

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class SoundListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

  static void reflect(Reflector<SoundListener>&) {}
};

}  // namespace engine
