#include "level/timer_ui.h"

#include "core/world.h"
#include "level/platform.h"
#include "level/scene_helpers.h"
#include "level/ui_manager.h"

namespace ironshift {

engine::Handle<TimerUI> TimerUI::instance;

namespace {
constexpr float kWarningTime = 30.0f;
}

std::string clockText(int wholeSeconds) {
  const int m = wholeSeconds / 60;
  const int s = wholeSeconds % 60;
  return (m < 10 ? "0" : "") + std::to_string(m) + (s < 10 ? " : 0" : " : ") + std::to_string(s);
}

void TimerUI::onFirstFrame() {
  setActive(timerleftpanel, false);
  addd = 0;
}

void TimerUI::TimerFunction() {
  // The clock stops with the win; running out under the win dialog would freeze the game.
  if (UIManager::instance && UIManager::instance->won()) return;
  // Minutes and seconds are those before this frame's step.
  const int whole = static_cast<int>(myTime);
  myTime -= world().time().deltaTime;
  if (myTime < kWarningTime) {
    setActive(timerleftpanel, true);
    setText(timelefttxt, std::to_string(static_cast<int>(myTime)));
  }
  if (myTime <= 0) {
    setText(timertxt, "00 : 00");
    platform::setListenerVolume(world(), 0);
    world().time().timeScale = 0;
    if (addd == 0) {
      if (UIManager::instance) UIManager::instance->timeover();
      setActive(timerleftpanel, false);
      addd = 1;
    }
    return;
  }
  setText(timertxt, clockText(whole));
}

}  // namespace ironshift
