/*
 * Enabling reads the target from the component's own text, then starts CountTo, which overwrites
 * the displayed text each frame. The score field holds the last number shown and is where the next
 * count begins.
 */
#include "presentation/counnter_effect.h"

#include <charconv>
#include <string>

#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"

namespace ironshift {

bool parseWholeNumber(const std::string& text, int& out) {
  size_t b = text.find_first_not_of(" \t\r\n");
  size_t e = text.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  if (*first == '+') ++first;
  // The whole trimmed text must be used up, so "12a" fails, as does a number too large for an int.
  // The plus sign is skipped above because from_chars does not accept one.
  auto [p, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && p == last;
}

void CounnterEffect::onEnable() {
  auto* ownText = getComponent<engine::Text>();
  if (!ScoreCounttext) ScoreCounttext = ownText;
  if (!counterSound) counterSound = platform::sourceOn(object());
  platform::stop(counterSound);
  int target = 0;
  if (!ownText || !parseWholeNumber(ownText->text, target)) {
    engine::log::warning("CounnterEffect on {}: its text \"{}\" is not a whole number; no count", object().path(),
                         ownText ? ownText->text : std::string());
    return;
  }
  StartCounnterEffect(target);
}

void CounnterEffect::StartCounnterEffect(int target) {
  // A count stopped here never reaches its end, so onCounterComplete is not invoked for it; the
  // new one goes on from the score reached.
  if (auto running = count_.lock()) stopRoutine(count_);
  count_ = startRoutine(CountTo(target));
}

engine::Routine CounnterEffect::CountTo(int target) {
  platform::play(counterSound);
  const int start = score;
  float elapsed = 0;
  while (elapsed < duration) {
    score = static_cast<int>(static_cast<float>(start) + (static_cast<float>(target - start)) * (elapsed / duration));
    if (ScoreCounttext) ScoreCounttext->text = std::to_string(score);
    co_await engine::wait::nextFrame();
    elapsed += world().time().realDeltaTime;
  }
  // The loop ends without showing the exact target, and a duration of zero skips it entirely, so
  // the final value is set here.
  score = target;
  if (ScoreCounttext) ScoreCounttext->text = std::to_string(score);
  platform::stop(counterSound);
  onCounterComplete.invoke(object());
}

}  // namespace ironshift
