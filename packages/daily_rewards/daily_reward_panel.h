#pragma once
// The calendar's panel: seven day tiles (taken days marked, today's highlighted), a message
// and the CLAIM button. A claim sends the grant operation with the day claimed (1–7) to the
// game's receiver, and every check sends it the refresh operation, so the game keeps its own
// prizes and displays.

#include <string>
#include <vector>

#include "core/handle.h"
#include "daily_rewards/calendar.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/button.h"
#include "ui/text.h"

namespace daily_rewards {

class DailyRewardPanel : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  ObjectRef panel;
  std::vector<ObjectRef> takenMarks;  // one per day
  std::vector<ObjectRef> todayMarks;  // one per day
  engine::Handle<engine::Button> claimButton;
  engine::Handle<engine::Text> message;
  ObjectRef grantReceiver;
  std::string grantOperation = "Updated_Coins";
  std::string refreshOperation = "UpdateCoins";
  // A date "YYYY-MM-DD" standing in for the local clock (tests, demos); empty: the clock.
  std::string today;

  void Open();
  void Close();
  void Claim();
  // Shows the calendar's state and lets the receiver refresh.
  void CheckRewards();

  void onFirstFrame() override { CheckRewards(); }

  static void reflect(engine::Reflector<DailyRewardPanel>& r) {
    r.field("panel", &DailyRewardPanel::panel)
        .field("takenMarks", &DailyRewardPanel::takenMarks)
        .field("todayMarks", &DailyRewardPanel::todayMarks)
        .field("claimButton", &DailyRewardPanel::claimButton)
        .field("message", &DailyRewardPanel::message)
        .field("grantReceiver", &DailyRewardPanel::grantReceiver)
        .field("grantOperation", &DailyRewardPanel::grantOperation)
        .field("refreshOperation", &DailyRewardPanel::refreshOperation)
        .field("today", &DailyRewardPanel::today);
    r.op("Open", &DailyRewardPanel::Open)
        .op("Close", &DailyRewardPanel::Close)
        .op("Claim", &DailyRewardPanel::Claim)
        .op("CheckRewards", &DailyRewardPanel::CheckRewards);
  }

 private:
  DayNumber todayNumber() const;
  void send(const std::string& op, const std::vector<engine::Value>& args);
};

}  // namespace daily_rewards
