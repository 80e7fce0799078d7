// The object pool: reuse of parked copies, what happens without a pool or beyond its
// capacity, and pooled shots starting fresh.

#include "weapons_fixture.h"

namespace weapons::test {
namespace {

engine::Object& makePool(engine::World& w, int capacity = 64) {
  engine::Object& o = w.createObject("Pool");
  o.setActive(false);
  o.addComponent<ObjectPool>().capacity = capacity;
  o.setActive(true);
  return o;
}

TEST_F(WeaponsTest, WithAPoolAPooledTemplateIsReusedAndOthersAreMadeAndDestroyed) {
  makePool(*world);
  auto spark = tmpl("spark");
  engine::Object& a = spawn(*world, spark, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(a.getComponent<PoolObject>()->source, spark);
  despawn(a);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(a.getComponent<PoolObject>()->inPool);
  EXPECT_EQ(ObjectPool::instance->parkedCount(spark), 1);
  engine::Object& b = spawn(*world, spark, {4, 5, 6}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(&b, &a) << "the parked copy comes back";
  EXPECT_TRUE(b.activeSelf());
  EXPECT_EQ(b.transform().position(), glm::vec3(4, 5, 6));
  EXPECT_FALSE(b.getComponent<PoolObject>()->inPool);

  engine::Object& plain = spawn(*world, tmpl("shot"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  despawn(plain);
  world->frame(0);
  EXPECT_EQ(live("Shot"), 0) << "a template without PoolObject is destroyed";
}

TEST_F(WeaponsTest, WithoutAPoolCopiesAreMadeAndDestroyedAndReturnToPoolOnlyHides) {
  auto spark = tmpl("spark");
  engine::Object& a = spawn(*world, spark, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  engine::Object& b = spawn(*world, spark, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_NE(&a, &b);
  despawn(a);
  b.getComponent<PoolObject>()->ReturnToPool();
  world->frame(0);
  EXPECT_EQ(world->find("/Spark"), &b) << "the despawned copy is gone, the returned one stays";
  EXPECT_FALSE(b.activeSelf());
}

TEST_F(WeaponsTest, APoolKeepsNoMoreThanItsCapacityAndForgetsCopiesDestroyedElsewhere) {
  makePool(*world, 2);
  auto spark = tmpl("spark");
  std::vector<engine::Object*> made;
  for (int i = 0; i < 3; ++i) made.push_back(&spawn(*world, spark, {0, 0, 0}, glm::quat(1, 0, 0, 0)));
  for (engine::Object* o : made) despawn(*o);
  world->frame(0);
  EXPECT_EQ(ObjectPool::instance->parkedCount(spark), 2);
  int left = 0;
  world->forEachObject([&](engine::Object& o) { left += o.name() == "Spark"; });
  EXPECT_EQ(left, 2) << "the third was destroyed";

  world->destroy(*world->find("/Spark"));
  world->frame(0);
  EXPECT_EQ(ObjectPool::instance->parkedCount(spark), 1);
  engine::Object& again = spawn(*world, spark, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(again.activeSelf());
  ObjectPool::instance->prewarm(spark, 2);
  EXPECT_EQ(ObjectPool::instance->parkedCount(spark), 2);
}

TEST_F(WeaponsTest, APooledShotTakenAgainStartsFreshAndHitsAgain) {
  makePool(*world);
  engine::Object& target = box("Target", {0, 1, 10}, {2, 2, 1});
  WeaponLauncher& gun = launcher({0, 1, 0}, "pooled_shot");
  engine::Object* first = gun.launch().front();
  seconds(0.5f);
  EXPECT_EQ(receiver(target).hits, 1);
  EXPECT_FALSE(first->activeSelf()) << "parked after its hit";
  engine::Object* second = gun.launch().front();
  EXPECT_EQ(second, first);
  auto* p = second->getComponent<WeaponProjectile>();
  EXPECT_FALSE(p->spent);
  EXPECT_FLOAT_EQ(p->age, 0);
  EXPECT_NEAR(second->transform().position().z, 0, 1e-4f) << "from the muzzle again";
  seconds(0.5f);
  EXPECT_EQ(receiver(target).hits, 2);
}

}  // namespace
}  // namespace weapons::test
