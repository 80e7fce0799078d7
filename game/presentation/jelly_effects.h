#pragma once
// Jelly-like scale loops that make buttons and badges pulse, and a panel that shrinks away
// before it closes.

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

// A small badge's wobble: squeezes to x 0.2, y 0.4 and back, then settles into a wobble
// towards x 0.4, y 0.4 (each pass 0.3 s, elastic).
class jellyeffectsmall : public engine::Component {
 public:
  void onFirstFrame() override;
  void scaleeffect();
  static void reflect(engine::Reflector<jellyeffectsmall>& r) { r.op("scaleeffect", &jellyeffectsmall::scaleeffect); }
};

// A button's wobble: to x 0.9, y 1.0 over 0.3 s, then back and forth towards x 1.0, y 0.9
// every 0.8 s (elastic).
class jellyeffect : public engine::Component {
 public:
  void onFirstFrame() override;
  void scaleeffect();
  static void reflect(engine::Reflector<jellyeffect>& r) { r.op("scaleeffect", &jellyeffect::scaleeffect); }
};

// Shrinks its panel to nothing over 0.5 s, then deactivates it.
class Leantweenanimations : public engine::Component {
 public:
  void closepanel();
  void close();
  static void reflect(engine::Reflector<Leantweenanimations>& r) {
    r.op("closepanel", &Leantweenanimations::closepanel).op("close", &Leantweenanimations::close);
  }
};

}  // namespace ironshift
