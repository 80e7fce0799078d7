#pragma once
// A counting number: when shown, the text counts from the last number it showed to the one
// another component has just written into it, in real time (it runs while the game is paused).

#include "core/handle.h"
#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "schedule/routine.h"
#include "ui/text.h"
#include "ui/ui_event.h"

namespace ironshift {

class CounnterEffect : public engine::Component {
 public:
  float duration = 0.5f;
  int score = 0;
  engine::Handle<engine::Text> ScoreCounttext;
  SourceRef counterSound;
  engine::UiEvent onCounterComplete;

  // Counts from `score` to `target`, replacing a count that is running.
  void StartCounnterEffect(int target);

  void onEnable() override;

  static void reflect(engine::Reflector<CounnterEffect>& r) {
    r.field("duration", &CounnterEffect::duration)
        .field("score", &CounnterEffect::score)
        .field("ScoreCounttext", &CounnterEffect::ScoreCounttext)
        .field("counterSound", &CounnterEffect::counterSound)
        .field("onCounterComplete", &CounnterEffect::onCounterComplete);
    r.op("StartCounnterEffect", &CounnterEffect::StartCounnterEffect);
  }

 private:
  engine::Routine CountTo(int target);
  engine::RoutineHandle count_;
};

// The whole number `text` holds (spaces around it allowed), if it holds one.
bool parseWholeNumber(const std::string& text, int& out);

}  // namespace ironshift
