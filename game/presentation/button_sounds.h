#pragma once
// A button's sound: one of several clips, drawn at random each press. A button on its object
// makes no shared press click besides.

#include <vector>

#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class Animationsoundcntroller : public engine::Component {
 public:
  std::vector<ClipRef> btnsounds;
  SourceRef audiosource;

  // Plays one clip of `btnsounds`, each as likely, once over what `audiosource` plays.
  void playsound();

  void onWake() override;

  static void reflect(engine::Reflector<Animationsoundcntroller>& r) {
    r.field("btnsounds", &Animationsoundcntroller::btnsounds).field("audiosource", &Animationsoundcntroller::audiosource);
    r.op("playsound", &Animationsoundcntroller::playsound);
  }
};

}  // namespace ironshift
