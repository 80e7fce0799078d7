// Particle emitters, trails and the camera-facing geometry made of them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "render/effects.h"
#include "render/install.h"
#include "render/particle_emitter.h"
#include "render/trail_renderer.h"
#include "scene/object.h"

namespace engine {
namespace {

// Checks particle emitters and trails by moving time on by hand and reading back the particles,
// points and triangles that result. A test sets a component's fields in a fresh World, then
// usually starts it with Play, Emit or record, or by switching its object on. Time enters through
// simulate(seconds) or record(time), and through world.frame where the link to game time is what
// matters. Geometry tests pass the component to a build function that fills an EffectMesh with
// unindexed triangles, six vertices per quad.
struct EffectsTest : ::testing::Test {
  World world{WorldOptions{}};
  void SetUp() override { installRender(world); }
  // An emitter that does not start by itself, set up by `setup` before it wakes.
  template <typename F> ParticleEmitter& emitter(F&& setup) {
    // The object is inactive while the component is added, so waking waits for setActive(true) and
    // finds the fields already set. Activating it first would let the emitter wake with its
    // default values.
    Object& o = world.createObject("Fx");
    o.setActive(false);
    auto& e = o.addComponent<ParticleEmitter>();
    e.playOnWake = false;
    setup(e);
    o.setActive(true);
    return e;
  }
};

TEST_F(EffectsTest, RateAndBurstEmitTheirCountsOverACycle) {
  struct Case {
    float rate;
    int burst;
    float seconds;
    size_t want;
  };
  // The count is rate × seconds + burst in whole particles: 20 × 0.25 + 3 = 8, while 10 × 0.05 =
  // 0.5 gives none. Over ten steps the first case earns half a particle per step, so the emitter
  // must carry the fraction on to reach 5.
  const Case cases[] = {{10, 0, 0.5f, 5}, {0, 12, 0.1f, 12}, {20, 3, 0.25f, 8}, {10, 0, 0.05f, 0}};
  for (const Case& c : cases) {
    auto& e = emitter([&](ParticleEmitter& p) {
      p.rate = c.rate;
      p.burst = c.burst;
      p.lifetime = 10;
      p.duration = 5;
    });
    e.Play();
    // Many small frames and one long one must agree.
    const int steps = 10;
    for (int i = 0; i < steps; ++i) e.simulate(c.seconds / steps);
    EXPECT_EQ(e.particles().size(), c.want) << "rate " << c.rate << " burst " << c.burst;
    // The restart must also drop the fraction still owed. The last case leaves half a particle
    // over, and with the next half that would make one instead of none.
    e.Clear();
    e.Play();
    e.simulate(c.seconds);
    EXPECT_EQ(e.particles().size(), c.want) << "in one step, rate " << c.rate;
  }
}

TEST_F(EffectsTest, OneShotStopsAfterItsDurationAndParticlesDieAtTheirLifetime) {
  auto& e = emitter([](ParticleEmitter& p) {
    // The life of 1 s outlasts the 0.5 s cycle, so at 0.7 s the emitter has stopped while its 20
    // particles still live.
    p.looping = false;
    p.duration = 0.5f;
    p.rate = 0;
    p.burst = 20;
    p.lifetime = 1;
  });
  e.Play();
  e.simulate(0.1f);
  EXPECT_EQ(e.particles().size(), 20u);
  e.simulate(0.6f);  // past the cycle: no second burst
  EXPECT_FALSE(e.isPlaying());
  EXPECT_EQ(e.particles().size(), 20u);
  e.simulate(0.4f);  // everyone is 1.1 s old
  EXPECT_TRUE(e.particles().empty());
}

TEST_F(EffectsTest, LoopingBurstRepeatsEachCycleEvenInOneLongFrame) {
  auto& e = emitter([](ParticleEmitter& p) {
    p.duration = 1;
    p.rate = 0;
    p.burst = 4;
    p.lifetime = 10;
  });
  e.Play();
  e.simulate(2.5f);  // cycles starting at 0, 1 and 2
  EXPECT_EQ(e.particles().size(), 12u);
}

TEST_F(EffectsTest, MaxParticlesCapsAndStopKeepsTheLivingOnes) {
  auto& e = emitter([](ParticleEmitter& p) {
    p.rate = 1000;
    // One second at this rate asks for 1000 particles, so the cap decides. Their life of 5 s
    // outlasts both steps, so the second count shows that Stop removes nothing.
    p.maxParticles = 50;
    p.lifetime = 5;
  });
  e.Play();
  e.simulate(1);
  EXPECT_EQ(e.particles().size(), 50u);
  e.Stop();
  e.simulate(1);
  EXPECT_EQ(e.particles().size(), 50u);
}

TEST_F(EffectsTest, ParticlesLeaveAlongTheObjectsForwardAndFallWithGravity) {
  auto& e = emitter([](ParticleEmitter& p) {
    p.spread = 0;
    p.speed = 4;
    p.gravity = 10;
    p.lifetime = 5;
    p.rate = 0;
  });
  e.transform().setPosition({1, 2, 3});
  // The position has to be set before this, since the direction is taken from it: (1, 2, 3) to (1,
  // 2, 100) is exactly +Z.
  e.transform().lookAt({1, 2, 100});  // forward +Z
  e.transform().rotate({0, 90, 0});    // now forward +X
  e.Emit(1);
  ASSERT_EQ(e.particles().size(), 1u);
  EXPECT_NEAR(glm::distance(glm::normalize(e.particles()[0].velocity), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
  e.simulate(0.5f);
  const Particle& p = e.particles()[0];
  EXPECT_NEAR(p.position.x, 1 + 4 * 0.5f, 1e-3f);
  EXPECT_LT(p.position.y, 2.0f);  // pulled down
}

TEST_F(EffectsTest, PlayOnWakeStartsAndFrameTimeDrivesIt) {
  Object& o = world.createObject("Smoke");
  o.setActive(false);
  auto& e = o.addComponent<ParticleEmitter>();
  e.rate = 60;
  e.lifetime = 10;
  o.setActive(true);
  EXPECT_TRUE(e.isPlaying());
  // Half a second at 60 per second makes 30. The tolerance of one covers rounding in the summed
  // frame times.
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
  EXPECT_NEAR(static_cast<float>(e.particles().size()), 30.0f, 1.0f);
  world.time().timeScale = 0;
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
  EXPECT_NEAR(static_cast<float>(e.particles().size()), 30.0f, 1.0f);  // paused with the game
}

// A pooled shot is moved, then switched on: its flash must come out where it now stands, each
// time, and be gone after its life.
TEST_F(EffectsTest, EmitOnEnableFlashesWhereTheObjectIsEachTimeItIsSwitchedOn) {
  Object& o = world.createObject("Shot");
  o.setActive(false);
  auto& e = o.addComponent<ParticleEmitter>();
  e.playOnWake = false;
  e.emitOnEnable = 6;
  e.speed = 0;
  e.lifetime = 0.1f;
  for (const glm::vec3 at : {glm::vec3(1, 2, 3), glm::vec3(-4, 0, 9)}) {
    o.transform().setPosition(at);
    o.setActive(true);
    // No simulate has run since the switch, so the six can only come from enabling, at the place
    // set while the object was off.
    ASSERT_EQ(e.particles().size(), 6u);
    for (const Particle& p : e.particles()) EXPECT_LT(glm::distance(p.position, at), 1e-4f);
    e.simulate(0.11f);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_FALSE(e.isPlaying());
    o.setActive(false);
  }
}

TEST_F(EffectsTest, SizeAndColourChangeOverLife) {
  auto& e = emitter([](ParticleEmitter& p) {
    p.startSize = 1;
    p.endSize = 3;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
  });
  EXPECT_FLOAT_EQ(e.sizeAt(0.5f), 2.0f);
  EXPECT_EQ(e.colorAt(0.25f), glm::vec4(0.75f, 0, 0.25f, 0.75f));
  EXPECT_FLOAT_EQ(e.sizeAt(7), 3.0f);  // clamped past the end of life
}

TEST_F(EffectsTest, ParticleQuadsFaceTheCameraWithTheirSize) {
  auto& e = emitter([](ParticleEmitter& p) {
    p.speed = 0;
    p.startSize = p.endSize = 2;
    p.lifetime = 10;
  });
  e.Emit(3);
  EffectMesh m;
  const glm::vec3 right(1, 0, 0), up(0, 1, 0);
  buildParticleQuads(e, right, up, m);
  ASSERT_EQ(m.vertices.size(), 18u);
  EXPECT_TRUE(m.roundDot);
  for (const auto& v : m.vertices) EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);  // in the view plane
  EXPECT_NEAR(glm::distance(m.vertices[0].position, m.vertices[1].position), 2.0f, 1e-5f);
}

// A parent scale and an own scale, with the one factor they must give to speed, gravity and size
// alike.
struct ScaleCase {
  const char* name;
  glm::vec3 parentScale;
  glm::vec3 ownScale;
  float want;  // the uniform scale the particles take
};

class EmitterScale : public EffectsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(EmitterScale, ParticlesAreAScaledCopyOfTheEffect) {
  const ScaleCase& c = GetParam();
  Object& parent = world.createObject("Tank");
  parent.transform().setLocalScale(c.parentScale);
  auto& e = emitter([](ParticleEmitter& p) {
    p.spread = 0;
    p.speed = 4;
    p.gravity = 10;
    p.radius = 0;
    p.lifetime = 5;
    p.startSize = p.endSize = 1;
  });
  e.object().setParent(&parent);
  // Set after the parenting, so it replaces whatever local scale that step leaves.
  e.transform().setLocalScale(c.ownScale);
  e.transform().lookAt(e.transform().position() + glm::vec3(1, 0, 0));
  e.Emit(1);
  ASSERT_EQ(e.particles().size(), 1u);
  const glm::vec3 start = e.particles()[0].position;
  e.simulate(0.5f);
  const Particle& p = e.particles()[0];
  EXPECT_NEAR(p.position.x - start.x, 4 * c.want * 0.5f, 1e-3f);
  // The expected fall is g × t × t, 10 × 0.25 = 2.5 at scale 1, which is what one step gives when
  // velocity changes before position. Cutting the half second into smaller steps would give a
  // shorter fall.
  EXPECT_NEAR(p.position.y - start.y, -10 * c.want * 0.5f * 0.5f, 1e-3f);  // falls as fast, scaled
  EffectMesh m;
  buildParticleQuads(e, {1, 0, 0}, {0, 1, 0}, m);
  EXPECT_NEAR(glm::distance(m.vertices[0].position, m.vertices[1].position), c.want, 1e-4f);
}

// The factor is the mean of the absolute world scale over the three axes. (3, 1, 2) gives 6 / 3 =
// 2, and (-2, 2, 2) gives 2 where a signed mean would give 2/3.
INSTANTIATE_TEST_SUITE_P(Scales, EmitterScale,
                         ::testing::Values(ScaleCase{"Unscaled", glm::vec3(1), glm::vec3(1), 1},
                                           ScaleCase{"ParentDoubled", glm::vec3(2), glm::vec3(1), 2},
                                           ScaleCase{"ParentAndOwnMultiply", glm::vec3(2), glm::vec3(0.25f), 0.5f},
                                           ScaleCase{"UnevenTakesTheMean", glm::vec3(1), glm::vec3(3, 1, 2), 2},
                                           ScaleCase{"MirroredCountsItsSize", glm::vec3(-2, 2, 2), glm::vec3(1), 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EffectsTest, ParticlesKeepTheScaleTheyWereBornWith) {
  auto& e = emitter([](ParticleEmitter& p) {
    p.speed = 0;
    p.startSize = p.endSize = 1;
    p.lifetime = 10;
  });
  e.transform().setLocalScale(glm::vec3(3));
  e.Emit(1);
  e.transform().setLocalScale(glm::vec3(1));  // a tween shrinks the effect: the old spark stays big
  e.Emit(1);
  ASSERT_EQ(e.particles().size(), 2u);
  // The scale is kept with the particle from its birth: 1 × 3 here, 1 × 1 for the one emitted
  // after the shrink.
  EXPECT_FLOAT_EQ(e.sizeOf(e.particles()[0]), 3.0f);
  EXPECT_FLOAT_EQ(e.sizeOf(e.particles()[1]), 1.0f);
}

TEST_F(EffectsTest, TrailKeepsSpacedPointsForItsTimeAndStartsFreshWhenReenabled) {
  Object& o = world.createObject("Car");
  auto& t = o.addComponent<TrailRenderer>();
  t.time = 1;
  t.minVertexDistance = 0.5f;
  // Spacing is measured from the last point laid, not from the previous frame: 0.2 is skipped, 0.6
  // is kept, 1.5 is kept at 0.9 further on, and 1.6 is skipped.
  const float xs[] = {0, 0.2f, 0.6f, 1.5f, 1.6f};
  for (int i = 0; i < 5; ++i) {
    o.transform().setPosition({xs[i], 0, 0});
    t.record(0.1 * i);
  }
  ASSERT_EQ(t.points().size(), 3u);  // 0, 0.6, 1.5
  EXPECT_FLOAT_EQ(t.points()[1].position.x, 0.6f);
  // The object is still only 0.1 from the last point, so nothing new is laid. The point from 0.3 s
  // is 0.95 s old and stays.
  t.record(1.25);  // the points laid at 0 and 0.2 s are over a second old
  EXPECT_EQ(t.points().size(), 1u);
  // Points kept across this would join the old place to the new one with a stray ribbon.
  t.setEnabled(false);
  t.setEnabled(true);
  EXPECT_TRUE(t.points().empty());
}

TEST_F(EffectsTest, TrailRibbonNarrowsFromTheObjectBackAndFacesTheEye) {
  Object& o = world.createObject("Missile");
  auto& t = o.addComponent<TrailRenderer>();
  t.time = 1;
  t.startWidth = 1;
  t.endWidth = 0;
  t.minVertexDistance = 0.01f;
  // The times run from 0 to 1, so the first point ends exactly as old as the trail's time and must
  // still be there: five points make four quads.
  for (int i = 0; i <= 4; ++i) {
    o.transform().setPosition({static_cast<float>(i), 0, 0});
    t.record(0.25 * i);
  }
  EffectMesh m;
  buildTrailRibbon(t, 1.0, {2, 10, 0}, m);  // seen from above
  ASSERT_EQ(m.vertices.size(), 4u * 6u);
  // The ribbon lies flat (facing up at the eye): widths along Z, 1 at the head, 0 at the tail.
  for (const auto& v : m.vertices) EXPECT_NEAR(v.position.y, 0.0f, 1e-5f);
  // Both start at values that fail, so the checks cannot pass if no vertex matches x 4 or x 0.
  float headWidth = 0, tailWidth = 1;
  for (const auto& v : m.vertices) {
    if (v.position.x == 4) headWidth = std::max(headWidth, 2 * std::abs(v.position.z));
    if (v.position.x == 0) tailWidth = std::min(tailWidth, 2 * std::abs(v.position.z));
  }
  EXPECT_NEAR(headWidth, 1.0f, 1e-5f);
  EXPECT_NEAR(tailWidth, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
