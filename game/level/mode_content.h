#pragma once
// On a group inside a level object: what stands there only in some game modes (and, in the
// custom mode, for some of its forms). Every mode plays the same level object of an index;
// the group of another mode takes itself out as it wakes, before anything under it wakes.

#include <vector>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class ModeContent : public engine::Component {
 public:
  std::vector<int> modes;    // the saved "mode" values it is for
  std::vector<int> customs;  // in the custom mode, the saved "custom" forms it is for; empty: all

  // Whether the group belongs in a level played in `mode` with the custom form `custom`.
  bool belongs(int mode, int custom) const;
  void onWake() override;

  static void reflect(engine::Reflector<ModeContent>& r) {
    r.field("modes", &ModeContent::modes).field("customs", &ModeContent::customs);
  }
};

}  // namespace ironshift
