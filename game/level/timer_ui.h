#pragma once
// The level clock: counts the level's time down in game time, shows minutes and seconds, a
// warning panel for the last 30 s, and at 0 freezes the game and shows the lose dialog.

#include <string>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/text.h"

namespace ironshift {

class TimerUI : public engine::Component {
 public:
  // The first clock to wake; later ones leave it.
  static engine::Handle<TimerUI> instance;
  float myTime = 0;
  engine::Handle<engine::Text> timertxt;
  engine::Handle<engine::Object> timerleftpanel;
  engine::Handle<engine::Text> timelefttxt;
  int addd = 0;

  // The per-frame step.
  void TimerFunction();

  void onWake() override {
    if (!instance) instance = this;
  }
  void onFirstFrame() override;
  void onFrame() override { TimerFunction(); }

  static void reflect(engine::Reflector<TimerUI>& r) {
    r.field("myTime", &TimerUI::myTime)
        .field("timertxt", &TimerUI::timertxt)
        .field("timerleftpanel", &TimerUI::timerleftpanel)
        .field("timelefttxt", &TimerUI::timelefttxt)
        .field("addd", &TimerUI::addd);
    r.op("TimerFunction", &TimerUI::TimerFunction);
    r.singleton(&TimerUI::instance);
  }
};

// The clock text of `wholeSeconds` left: "MM : SS", minutes without a leading zero from 10 on.
std::string clockText(int wholeSeconds);

}  // namespace ironshift
