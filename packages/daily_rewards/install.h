#pragma once
// Registers the daily-reward calendar's panel.

namespace engine {
class World;
}

namespace daily_rewards {

void installDailyRewards(engine::World& world);

}  // namespace daily_rewards
