/*
 * Draws the reward calendar's state onto the panel's widgets and passes claims on to the game.
 * CheckRewards does all the drawing from a fresh Calendar check, and opening, claiming and the
 * first frame all go through it. The panel keeps no copy of the state, so the stored preferences
 * alone decide what is shown.
 */
#include "daily_rewards/daily_reward_panel.h"

#include <fmt/format.h>

#include "core/world.h"
#include "log/log.h"
#include "reflect/value.h"

namespace daily_rewards {

namespace {
void show(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

DayNumber DailyRewardPanel::todayNumber() const {
  if (today.empty()) return todayOnLocalClock();
  if (auto d = parseDate(today)) return *d;
  engine::log::error("DailyRewardPanel on {}: today \"{}\" is not a date YYYY-MM-DD; the local clock is used",
                     object().path(), today);
  return todayOnLocalClock();
}

void DailyRewardPanel::send(const std::string& op, const std::vector<engine::Value>& args) {
  if (grantReceiver && !op.empty()) grantReceiver->sendMessage(op, args);
}

void DailyRewardPanel::Open() {
  show(panel, true);
  CheckRewards();
}

void DailyRewardPanel::Close() { show(panel, false); }

void DailyRewardPanel::CheckRewards() {
  const Status s = Calendar(world().prefs()).check(todayNumber());
  // Right after day 7 the cycle has started again, but today's tiles still read all taken.
  const int taken = s.state != State::Ready && s.day == 1 && s.lastClaim ? kDays : s.day - 1;
  // Ready on day 3, taken is 2: marks 0 and 1 show here, and the loop below highlights index 2.
  for (size_t i = 0; i < takenMarks.size(); ++i) show(takenMarks[i], static_cast<int>(i) < taken);
  for (size_t i = 0; i < todayMarks.size(); ++i)
    show(todayMarks[i], s.state == State::Ready && static_cast<int>(i) + 1 == s.day);
  if (claimButton) claimButton->interactable = s.state == State::Ready;
  if (message) {
    switch (s.state) {
      case State::Ready: message->text = fmt::format("Day {} prize is ready: tap CLAIM!", s.day); break;
      case State::ClaimedToday:
        message->text = fmt::format("Claimed for today. Come back tomorrow for day {}.", s.day);
        break;
      case State::ClockBehind:
        // ClockBehind is only reached with a last claim set, so the dereference below holds.
        message->text = fmt::format("Your device's date is before your last claim ({}). Prizes open again from the "
                                    "day after it.",
                                    formatDate(*s.lastClaim));
        break;
    }
  }
  send(refreshOperation, {});
}

void DailyRewardPanel::Claim() {
  // The claim is already stored when this returns, so the grant below is sent once per successful
  // claim.
  const auto day = Calendar(world().prefs()).claim(todayNumber());
  if (!day) {
    // Nothing was claimed, so the panel is only redrawn and no grant goes out.
    CheckRewards();
    return;
  }
  engine::log::info("daily rewards: day {} claimed", *day);
  send(grantOperation, {engine::Value(*day)});
  // Runs after the grant, so the refresh operation reaches the receiver once it has been told of
  // the prize.
  CheckRewards();
}

}  // namespace daily_rewards
