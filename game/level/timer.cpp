/*
 * Counts a started clock down by frame time, shows the warning panel with whole seconds under 30
 * s, and reports a loss to UIManager when the time falls below zero.
 */
#include "level/timer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/world.h"
#include "level/scene_helpers.h"
#include "level/ui_manager.h"
#include "log/log.h"

namespace ironshift {

void Timer::onFirstFrame() { setActive(timerleftpanel, false); }

void Timer::StartTimer(float from) {
  stop = false;
  timeLeft = totalTime = from;
  if (timeSlider) timeSlider->maxValue = from;
}

void Timer::onFrame() {
  if (stop) return;
  timeLeft -= world().time().deltaTime;
  minutes = std::floor(timeLeft / 60.0f);
  seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);
  if (timeLeft < 30) {
    engine::log::info("timeleft");
    setActive(timerleftpanel, true);
    setText(timelefttxt, std::to_string(static_cast<int>(timeLeft)));
  }
  // floor takes -0.01 s to -1 minutes, so the clock ends here, while exactly 0 runs one more
  // frame. Setting stop keeps the loss from being reported again.
  if (minutes < 0) {
    minutes = seconds = 0;
    stop = true;
    if (UIManager::instance) UIManager::instance->GameOverUI(false);
  }
  if (timeSlider) timeSlider->setValue(timeLeft);
}

}  // namespace ironshift
