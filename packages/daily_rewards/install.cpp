/*
 * Adds the panel component to the world's type registry under its class name.
 */
#include "daily_rewards/install.h"

#include "core/world.h"
#include "daily_rewards/daily_reward_panel.h"

namespace daily_rewards {

void installDailyRewards(engine::World& world) { world.types().add<DailyRewardPanel>("DailyRewardPanel"); }

}  // namespace daily_rewards
