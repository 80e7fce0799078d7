// Particles that strike solid colliders: they die where they hit, and both sides hear of it.
#include <gtest/gtest.h>

#include "core/world.h"
#include "physics/install.h"
#include "physics/shape_colliders.h"
#include "render/install.h"
#include "render/particle_collision.h"
#include "render/particle_emitter.h"
#include "scene/object.h"

namespace engine {
namespace {

// Writes down who its object's particles struck, or whose particles struck it.
struct ParticleWitness : Component {
  std::vector<Handle<Object>> met;
  void OnParticleCollision(Handle<Object> other) { met.push_back(other); }
  static void reflect(Reflector<ParticleWitness>& r) { r.op("OnParticleCollision", &ParticleWitness::OnParticleCollision); }
};

struct ParticleCollisionTest : ::testing::Test {
  World world{WorldOptions{}};
  // ParticleWitness is this test's own component, so its type is registered here, before box() or
  // stream() adds one to an object.
  ParticleCollisionTest() {
    installPhysics(world);
    installRender(world);
    world.types().add<ParticleWitness>("ParticleWitness");
  }
  // A box in the way of the stream, `trigger` or solid, on `layer`.
  Object& box(const char* name, float z, bool trigger = false, int layer = 0) {
    Object& o = world.createObject(name);
    // The object stays inactive while it is put together, so its layer, size and trigger flag are
    // set before it goes live.
    o.setActive(false);
    o.setLayer(layer);
    o.transform().setLocalPosition({0, 0, z});
    auto& c = o.addComponent<BoxCollider>();
    c.size = {4, 4, 0.5f};
    c.isTrigger = trigger;
    o.addComponent<ParticleWitness>();
    o.setActive(true);
    return o;
  }
  // A stream of `count` particles straight along +Z at 30 units a second, from the origin.
  Object& stream(int count, int layers = -1) {
    // All the particles come from one burst: with no rate and no looping, `count` is the exact
    // number of hits a wall in the way can expect. With no spread they stay on the line that the
    // boxes sit across.
    Object& o = world.createObject("Fx");
    o.setActive(false);
    auto& e = o.addComponent<ParticleEmitter>();
    e.looping = false;
    e.rate = 0;
    e.burst = count;
    e.spread = 0;
    // Speed 30 for 2 seconds gives a reach of 60 units, well past the farthest box at z = 16, so
    // no particle runs out of life on its way there.
    e.speed = 30;
    e.lifetime = 2;
    // The default mask of -1 has every bit set, so it leaves out no layer.
    o.addComponent<ParticleCollision>().collidesWith = layers;
    o.addComponent<ParticleWitness>();
    o.setActive(true);
    return o;
  }
  void seconds(float s) {
    // Adding 0.5 before the cast rounds to the nearest whole frame, so 0.5 s gives 30 frames and 1
    // s gives 60.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.frame(1.0f / 60.0f);
  }
  static ParticleWitness& witness(Object& o) { return *o.getComponent<ParticleWitness>(); }
};

TEST_F(ParticleCollisionTest, ParticlesDieOnTheFirstSolidTheyMeetAndBothSidesHearOfEachHit) {
  Object& wall = box("Wall", 10);
  Object& behind = box("Behind", 14);
  Object& fx = stream(3);
  // Half a second carries a particle up to 15 units, far enough to reach the box at 14 if the wall
  // at 10 let it by. It is also well short of the 2 second lifetime, so an empty particle list
  // can't come from old age.
  seconds(0.5f);
  EXPECT_TRUE(fx.getComponent<ParticleEmitter>()->particles().empty()) << "all ended at the wall";
  EXPECT_EQ(fx.getComponent<ParticleCollision>()->hits, 3);
  ASSERT_EQ(witness(fx).met.size(), 3u);
  EXPECT_EQ(witness(fx).met[0].get(), &wall);
  ASSERT_EQ(witness(wall).met.size(), 3u);
  EXPECT_EQ(witness(wall).met[0].get(), &fx);
  EXPECT_TRUE(witness(behind).met.empty()) << "the wall shields what is behind it";
}

TEST_F(ParticleCollisionTest, TriggersAndLayersOffTheMaskLetParticlesThrough) {
  struct Case {
    const char* name;
    bool trigger;
    int layer;
    int mask;
  };
  // The second mask is every bit but bit 4, the gate's layer; the wall behind is solid on layer 0,
  // which both masks include.
  const Case cases[] = {{"a trigger", true, 0, -1}, {"a solid off the mask", false, 4, ~(1 << 4)}};
  for (const Case& c : cases) {
    Object& gate = box("Gate", 8, c.trigger, c.layer);
    Object& wall = box("Wall", 16);
    Object& fx = stream(2, c.mask);
    seconds(1);
    EXPECT_TRUE(witness(gate).met.empty()) << c.name;
    EXPECT_EQ(witness(wall).met.size(), 2u) << c.name;
    for (Object* o : {&gate, &wall, &fx}) world.destroy(*o);
    // A frame runs after the destroy calls, before the next case builds objects with the same
    // names.
    world.frame(1.0f / 60.0f);
  }
}

}  // namespace
}  // namespace engine
