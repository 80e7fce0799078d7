/*
 * Pays out golds and switches panels once an offer's video has been watched. The methods are
 * registered as operations, so they can be called by name, and they keep no record of earlier
 * calls: each call of onRewardedVideoCompleted() adds its golds again. Only the robot screen's
 * receiver also refreshes a coin display.
 */
#include "ads/reward_receivers.h"

#include "core/world.h"
#include "level/scene_helpers.h"
#include "progress/wallet.h"

namespace ironshift {

namespace {
constexpr int kRobotScreenGolds = 200;
constexpr int kMultiplyGolds = 300;

// The robot screen's coin texts show the new total. Reached by its type name: the front end
// builds on the ads, not the other way round.
void updateRobotScreenCoins(engine::World& world) {
  // Every step may come up empty: the type may not be registered, may have no singleton or no live
  // one, or may lack an UpdateCoins operation without arguments. In each case the refresh is
  // skipped, and the golds already added stay.
  const engine::TypeInfo* t = world.types().find("VehicleSelection");
  engine::Component* screen = t && t->singleton ? t->singleton() : nullptr;
  if (!screen) return;
  if (const engine::OpInfo* op = t->op("UpdateCoins", 0)) op->call(*screen, {});
}
}  // namespace

// The golds go in before the refresh, because the coin texts are to show the new total.
void Rewardevideocall::onRewardedVideoCompleted() {
  setActive(SuccessReward, true);
  setActive(rewardedvideoavailable, false);
  wallet::addGolds(world(), kRobotScreenGolds);
  updateRobotScreenCoins(world());
}

// Makes the two availability panels opposites, as RewardedVideoNotCompleted() does the other way
// round; no golds are added by either.
void Rewardevideocall::RewardedVideoCompleted() {
  setActive(rewardedvideoavailable, true);
  setActive(rewardedvideoNotavailable, false);
}

void Rewardevideocall::RewardedVideoNotCompleted() {
  setActive(rewardedvideoNotavailable, true);
  setActive(rewardedvideoavailable, false);
}

void Rewardevideocall::reflect(engine::Reflector<Rewardevideocall>& r) {
  r.field("rewardedvideoavailable", &Rewardevideocall::rewardedvideoavailable)
      .field("rewardedvideoNotavailable", &Rewardevideocall::rewardedvideoNotavailable)
      .field("SuccessReward", &Rewardevideocall::SuccessReward);
  r.op("onRewardedVideoCompleted", &Rewardevideocall::onRewardedVideoCompleted)
      .op("RewardedVideoCompleted", &Rewardevideocall::RewardedVideoCompleted)
      .op("RewardedVideoNotCompleted", &Rewardevideocall::RewardedVideoNotCompleted);
}

void Rewardevideomultiply::onRewardedVideoCompleted() {
  setActive(rewardedwatchpanel, true);
  wallet::addGolds(world(), kMultiplyGolds);
}

void Rewardevideomultiply::reflect(engine::Reflector<Rewardevideomultiply>& r) {
  r.field("rewardedwatchpanel", &Rewardevideomultiply::rewardedwatchpanel);
  r.op("onRewardedVideoCompleted", &Rewardevideomultiply::onRewardedVideoCompleted);
}

}  // namespace ironshift
