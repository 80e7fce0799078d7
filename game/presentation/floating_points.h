#pragma once
// Points that float up to the counter: each time the level's points grow, a copy of `label`
// (an inactive "+N" text beside the counter) shows the gain, rises by `rise` canvas units and
// fades out over `duration` seconds of game time, then goes.

#include "core/handle.h"
#include "presentation/rising_labels.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/text.h"

namespace ironshift {

class FloatingPoints : public engine::Component {
 public:
  engine::Handle<engine::Text> label;
  float rise = 36;
  float duration = 0.9f;

  // The gains in the air now.
  int floating() const { return pops_.count(); }

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<FloatingPoints>& r) {
    r.field("label", &FloatingPoints::label).field("rise", &FloatingPoints::rise).field("duration", &FloatingPoints::duration);
    r.op("floating", &FloatingPoints::floating);
  }

 private:
  int seen_ = 0;
  RisingLabels pops_;
};

}  // namespace ironshift
