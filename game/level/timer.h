#pragma once
// A slider clock: once started it counts down, warns for the last 30 s and at 0 loses the
// level through the lose dialog.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/slider.h"
#include "ui/text.h"

namespace ironshift {

class Timer : public engine::Component {
 public:
  float timeLeft = 1000;
  bool stop = true;
  engine::Handle<engine::Slider> timeSlider;
  float minutes = 0, seconds = 0;
  float totalTime = 0;
  engine::Handle<engine::Object> timerleftpanel;
  engine::Handle<engine::Text> timelefttxt;

  // Starts the countdown from `from` seconds.
  void StartTimer(float from);

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<Timer>& r) {
    r.field("timeLeft", &Timer::timeLeft)
        .field("stop", &Timer::stop)
        .field("timeSlider", &Timer::timeSlider)
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds)
        .field("totalTime", &Timer::totalTime)
        .field("timerleftpanel", &Timer::timerleftpanel)
        .field("timelefttxt", &Timer::timelefttxt);
    r.op("StartTimer", &Timer::StartTimer);
  }
};

}  // namespace ironshift
