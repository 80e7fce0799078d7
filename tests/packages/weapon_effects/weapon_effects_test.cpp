// Launchers and their shots: what one Fire() makes, holding fire, the seeking switch, and how
// a shot finds what it hits and whom it credits.

#include "weapons_fixture.h"

namespace weapons::test {
namespace {

TEST_F(WeaponsTest, FireSendsOneShotPerMuzzleThatDeliversTheLaunchersDamageAndOwner) {
  engine::Object& target = box("Target", {0, 1, 20}, {4, 4, 1});
  WeaponLauncher& gun = launcher();
  engine::Object& left = world->createObject("Left", &gun.object());
  engine::Object& right = world->createObject("Right", &gun.object());
  left.transform().setLocalPosition({-0.5f, 0, 0});
  right.transform().setLocalPosition({0.5f, 0, 0});
  gun.muzzles = {&left, &right};

  gun.Fire();
  EXPECT_EQ(gun.shotsFired, 2);
  EXPECT_EQ(live("Shot"), 2);
  seconds(1);
  EXPECT_EQ(receiver(target).hits, 2);
  EXPECT_EQ(receiver(target).taken, 50);
  EXPECT_EQ(receiver(target).lastOwner.get(), &gun.object()) << "credited to the launcher's root";
  EXPECT_EQ(live("Shot"), 0) << "a shot ends at its hit";
}

TEST_F(WeaponsTest, FireNeedsAnActiveLauncherAndWaitsForTheReload) {
  WeaponLauncher& gun = launcher();
  gun.fireRate = 0.5f;
  gun.object().setActive(false);
  gun.Fire();
  EXPECT_EQ(gun.shotsFired, 0) << "an inactive launcher does not fire";
  gun.object().setActive(true);
  gun.Fire();
  gun.Fire();
  EXPECT_EQ(gun.shotsFired, 1) << "the second press came before the reload";
  seconds(0.55f);
  gun.Fire();
  EXPECT_EQ(gun.shotsFired, 2);
  EXPECT_FALSE(gun.isFiring) << "a one-shot launcher never holds";
  seconds(2);
  EXPECT_EQ(gun.shotsFired, 2);
}

TEST_F(WeaponsTest, HoldToFireKeepsFiringUntilLetGoAndStandsStillWhilePaused) {
  WeaponLauncher& gun = launcher();
  gun.holdToFire = true;
  gun.fireRate = 0.25f;
  gun.Fire();
  EXPECT_TRUE(gun.isFiring);
  seconds(1.02f);
  EXPECT_EQ(gun.shotsFired, 5) << "one at once, then one every 0.25 s";
  world->time().timeScale = 0;
  seconds(1);
  EXPECT_EQ(gun.shotsFired, 5) << "game time stands still";
  world->time().timeScale = 1;
  gun.pointfireUp();
  EXPECT_FALSE(gun.isFiring);
  seconds(1);
  EXPECT_EQ(gun.shotsFired, 5);

  gun.Fire();
  gun.object().setActive(false);
  gun.object().setActive(true);
  seconds(1);
  EXPECT_EQ(gun.shotsFired, 6) << "hidden while held, it comes back let go";
}

TEST_F(WeaponsTest, ShotsPassTheirOwnerAndPartsAndHitTheReceiverOnAPartsParent) {
  // The owner stands in the line of fire, as a dragon's body does around its mouth.
  WeaponLauncher& gun = launcher({0, 1, 0});
  engine::Object& self = box("Self", {0, 0, 1}, {2, 2, 1}, true, &gun.object());
  engine::Object& robot = world->createObject("Robot");
  robot.transform().setLocalPosition({0, 1, 15});
  robot.addComponent<HitReceiver>();
  box("Leg", {0, 0, 0}, {2, 2, 1}, false, &robot);
  gun.Fire();
  seconds(1);
  EXPECT_EQ(receiver(self).hits, 0) << "never its own owner";
  EXPECT_EQ(receiver(robot).taken, 25) << "a part without a receiver passes the hit up";
}

TEST_F(WeaponsTest, AWallWithoutReceiverStopsTheShot) {
  box("Wall", {0, 1, 8}, {6, 6, 0.2f}, false);
  engine::Object& target = box("Target", {0, 1, 16}, {4, 4, 1});
  launcher().Fire();
  seconds(1);
  EXPECT_EQ(receiver(target).hits, 0);
  EXPECT_EQ(live("Shot"), 0);
}

TEST_F(WeaponsTest, ATriggerStopsAShotOnlyWhenItsLayerIsAmongTheShotsTriggerLayers) {
  // Two receivers on one line, each a trigger: a sensor-like one on layer 2 in front, a hull-like
  // one on layer 3 behind it. A shot taking layer 3 passes the first and hits the second.
  engine::Object& front = box("Front", {0, 1, 8}, {4, 4, 1});
  engine::Object& hull = box("Hull", {0, 1, 16}, {4, 4, 1});
  for (engine::Object* o : {&front, &hull}) {
    o->setActive(false);
    o->getComponent<engine::BoxCollider>()->isTrigger = true;
    o->setActive(true);
  }
  front.setLayer(2);
  hull.setLayer(3);
  for (const int layers : {0, 1 << 3}) {
    WeaponLauncher& gun = launcher();
    gun.launch().front()->getComponent<WeaponProjectile>()->triggerLayers = layers;
    seconds(1);
    gun.object().setActive(false);
  }
  EXPECT_EQ(receiver(front).hits, 0) << "a trigger off the shot's trigger layers is never hit";
  EXPECT_EQ(receiver(hull).hits, 1) << "only the shot that takes layer 3 for a body";
}

TEST_F(WeaponsTest, AFastShotDoesNotPassThroughAThinTarget) {
  // 600 units/s covers 12 units per step, far more than the target is thick.
  engine::Object& target = box("Target", {0, 1, 30}, {2, 2, 0.05f});
  WeaponLauncher& gun = launcher();
  gun.launch();
  world->find("/Shot")->getComponent<WeaponProjectile>()->speed = 600;
  seconds(0.5f);
  EXPECT_EQ(receiver(target).hits, 1);
}

TEST_F(WeaponsTest, ABlastHitsEveryReceiverInItsRadiusOnce) {
  engine::Object& near = box("Near", {0, 1, 10}, {1, 1, 1});
  engine::Object& beside = box("Beside", {2, 1, 10}, {1, 1, 1});
  box("BesideToo", {0, 0, 0}, {1, 1, 1}, false, &beside);  // a second collider of the same target
  engine::Object& far = box("Far", {12, 1, 10}, {1, 1, 1});
  WeaponLauncher& gun = launcher();
  auto shots = gun.launch();
  shots.front()->getComponent<WeaponProjectile>()->blastRadius = 4;
  seconds(1);
  EXPECT_EQ(receiver(near).hits, 1);
  EXPECT_EQ(receiver(beside).hits, 1) << "one hit per receiver however many colliders it has";
  EXPECT_EQ(receiver(far).hits, 0);
}

TEST_F(WeaponsTest, AShotThatMeetsNothingEndsAfterItsLifetimeAndItsImpactEffectShowsWhereItHits) {
  launcher().launch();
  seconds(1.9f);
  EXPECT_EQ(live("Shot"), 1);
  seconds(0.2f);
  EXPECT_EQ(live("Shot"), 0);

  box("Target", {0, 1, 10}, {2, 2, 1});
  auto shots = launcher().launch();
  shots.front()->getComponent<WeaponProjectile>()->impactEffect = tmpl("spark");
  seconds(0.5f);
  engine::Object* spark = world->find("/Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_NEAR(spark->transform().position().z, 9.5f, 0.05f) << "at the face it struck";
}

TEST_F(WeaponsTest, ASeekingLauncherTurnsToTheNearestTargetInRangeAndFiresAtIt) {
  engine::Object& close = box("Close", {10, 1, 0}, {2, 2, 2});
  close.setTag("Player");
  engine::Object& farther = box("Farther", {0, 1, 20}, {2, 2, 2});
  farther.setTag("Player");
  box("OutOfRange", {0, 1, -80}, {2, 2, 2}).setTag("Player");
  WeaponLauncher& gun = launcher();
  gun.fireRate = 0.5f;
  seconds(1);
  EXPECT_EQ(gun.shotsFired, 0) << "the switch starts off";
  gun.SetSeeking(true);
  seconds(1.2f);
  EXPECT_EQ(gun.shotsFired, 3);
  EXPECT_GE(receiver(close).hits, 2);
  EXPECT_EQ(receiver(farther).hits, 0);
  close.setActive(false);
  gun.SetSeeking(false);
  const int before = gun.shotsFired;
  seconds(1);
  EXPECT_EQ(gun.shotsFired, before);
}

TEST_F(WeaponsTest, AHurtableOnlyLauncherPassesOverTargetsItsHitsCannotHurt) {
  box("Bystander", {6, 1, 0}, {2, 2, 2}, false).setTag("Player");
  engine::Object& body = world->createObject("Body");
  body.transform().setLocalPosition({0, 0, 15});
  body.addComponent<HitReceiver>();
  engine::Object& limb = box("Limb", {0, 1, 0}, {2, 2, 2}, false, &body);
  limb.setTag("Player");
  WeaponLauncher& gun = launcher();
  EXPECT_EQ(gun.scanForTarget()->name(), "Bystander") << "nearest of all by default";
  gun.hurtableOnly = true;
  EXPECT_EQ(gun.scanForTarget(), &limb) << "a part counts when what it belongs to answers";
  limb.setActive(false);
  EXPECT_EQ(gun.scanForTarget(), nullptr);
}

TEST_F(WeaponsTest, ASeekingLauncherAimsAtTheBodyOfATargetThatFliesAboveItsRoot) {
  engine::Object& flyer = world->createObject("Flyer");
  flyer.setTag("Player");
  flyer.transform().setLocalPosition({0, 0, 20});
  flyer.addComponent<HitReceiver>();
  box("Body", {0, 12, 0}, {2, 2, 2}, false, &flyer);
  EXPECT_NEAR(aimPointOf(flyer).y, 12.0f, 1e-4f);
  WeaponLauncher& gun = launcher();
  gun.fireRate = 5;
  gun.SetSeeking(true);
  seconds(1.5f);
  EXPECT_EQ(gun.shotsFired, 1);
  EXPECT_EQ(receiver(flyer).hits, 1) << "a shot at the root would pass under the body";
}

TEST_F(WeaponsTest, AHomingShotSteersOntoTheSeekingTarget) {
  engine::Object& mover = box("Mover", {8, 1, 20}, {1, 1, 1});
  mover.setTag("Player");
  WeaponLauncher& gun = launcher();
  auto shots = gun.launch(&mover);
  shots.front()->getComponent<WeaponProjectile>()->turnRate = 180;
  seconds(1.5f);
  EXPECT_EQ(receiver(mover).hits, 1) << "a straight shot would pass 8 units wide";
}

}  // namespace
}  // namespace weapons::test
