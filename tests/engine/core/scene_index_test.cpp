// The tag index, the component index and the call lists follow the tree through every kind of
// change: lookups (by tag, by component type, base types included) and the order of every-frame
// calls match a walk of the tree after each random change.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/usable_cores.h"
#include "probe.h"

#include <sched.h>

namespace engine::test {
namespace {

const std::vector<std::string> kTags = {"Enemy", "Player", "Untagged"};

// A second recorder type, so a lookup of the base type gathers two lists.
struct LoudRecorder : Recorder {};

template <typename T> std::vector<T*> walkFor(const std::vector<Object*>& all) {
  std::vector<T*> out;
  for (Object* o : all)
    for (T* t : o->getComponents<T>()) out.push_back(t);
  return out;
}

void walk(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), out);
}

std::vector<Object*> sceneOrder(const World& world) {
  std::vector<Object*> out;
  for (const auto& r : world.roots()) walk(*r, out);
  return out;
}

struct SceneIndexTest : ::testing::TestWithParam<unsigned> {
  std::vector<std::string> log;
  World world{WorldOptions{}};
  std::mt19937 rng{GetParam()};
  int made = 0;

  void SetUp() override {
    registerTestTypes(world);
    world.types().add<LoudRecorder>("LoudRecorder");
  }

  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
  // A live object not already going away, or null when there is none.
  Object* any() {
    auto all = sceneOrder(world);
    std::erase_if(all, [](Object* o) { return o->destroyPending(); });
    return all.empty() ? nullptr : all[pick(all.size())];
  }

  void create() {
    Object* parent = pick(3) == 0 ? nullptr : any();
    Object& o = world.createObject("o" + std::to_string(made++), parent);
    o.setTag(kTags[pick(kTags.size())]);
    o.addComponent<Recorder>().log = &log;
  }

  void change() {
    Object* o = any();
    if (!o) return create();
    switch (pick(9)) {
      case 0: create(); break;
      case 1: world.destroy(*o); break;
      case 2: {
        Object* to = any();
        o->setParent(to == o || (to && to->isDescendantOf(*o)) || pick(4) == 0 ? nullptr : to);
        break;
      }
      case 3: o->setTag(kTags[pick(kTags.size())]); break;
      case 4: o->addComponent<Recorder>().log = &log; break;
      case 5: o->setActive(!o->activeSelf()); break;
      case 6: {
        Object& copy = world.instantiate(*o, glm::vec3(0), glm::quat(1, 0, 0, 0), any());
        forEachInTree(copy, [&](Object& each) {
          for (Recorder* r : each.getComponents<Recorder>()) r->log = &log;
        });
        break;
      }
      case 7: {
        if (pick(2) == 0) o->addComponent<LoudRecorder>().log = &log;
        else o->addComponent<Probe>();
        break;
      }
      case 8:
        if (!o->components().empty()) world.destroy(*o->components()[pick(o->components().size())]);
        break;
    }
  }

  void expectLookupsMatchTheTree() {
    const auto all = sceneOrder(world);
    for (const std::string& tag : kTags) {
      std::vector<Object*> expected;
      for (Object* o : all)
        if (o->activeInHierarchy() && o->tag() == tag) expected.push_back(o);
      ASSERT_EQ(world.findAllWithTag(tag), expected) << tag;
      ASSERT_EQ(world.findWithTag(tag), expected.empty() ? nullptr : expected.front()) << tag;
    }
    ASSERT_EQ(world.findComponents<Recorder>(), walkFor<Recorder>(all));
    ASSERT_EQ(world.findComponents<LoudRecorder>(), walkFor<LoudRecorder>(all));
    ASSERT_EQ(world.findComponents<Probe>(), walkFor<Probe>(all));
    ASSERT_EQ(world.findComponents<Component>(), walkFor<Component>(all));
  }

  // The every-frame calls of one frame, in the order the tree gives.
  void expectFrameCallsInSceneOrder() {
    std::vector<std::string> expected;
    for (Object* o : sceneOrder(world))
      if (o->activeInHierarchy())
        for (Recorder* r : o->getComponents<Recorder>()) expected.push_back("frame " + r->object().name());
    log.clear();
    world.frame(kFrame);
    std::vector<std::string> frames;
    for (const auto& line : log)
      if (line.rfind("frame ", 0) == 0) frames.push_back(line);
    ASSERT_EQ(frames, expected);
  }
};

TEST_P(SceneIndexTest, FollowsEveryChangeToTheTree) {
  for (int i = 0; i < 40; ++i) create();
  world.frame(kFrame);
  for (int step = 0; step < 300; ++step) {
    // Several changes between frames, so destroys, moves and additions mix within one.
    for (int k = 0, n = 1 + static_cast<int>(pick(4)); k < n; ++k) change();
    ASSERT_NO_FATAL_FAILURE(expectLookupsMatchTheTree()) << "step " << step;
    ASSERT_NO_FATAL_FAILURE(expectFrameCallsInSceneOrder()) << "step " << step;
    ASSERT_NO_FATAL_FAILURE(expectLookupsMatchTheTree()) << "after the frame of step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SceneIndexTest, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const ::testing::TestParamInfo<unsigned>& p) { return "seed" + std::to_string(p.param); });

// Objects made by a frame callback are called from the next pass on, in their place.
struct PassSpawner : Component {
  std::vector<std::string>* log = nullptr;
  bool done = false;
  void onFrame() override {
    if (done) return;
    done = true;
    Object& first = *world().roots().front();
    world().createObject("spawned", &first).addComponent<Recorder>().log = log;
  }
};

TEST(CallListsTest, ObjectsMadeDuringAPassJoinTheNextInSceneOrder) {
  std::vector<std::string> log;
  World world{WorldOptions{}};
  registerTestTypes(world);
  world.types().add<PassSpawner>("PassSpawner");
  world.createObject("a").addComponent<Recorder>().log = &log;
  world.createObject("b").addComponent<PassSpawner>().log = &log;
  world.createObject("c").addComponent<Recorder>().log = &log;
  world.frame(kFrame);
  std::erase_if(log, [](const std::string& l) { return l.rfind("after", 0) != 0; });
  EXPECT_EQ(log, (std::vector<std::string>{"after a", "after spawned", "after c"}));
}

TEST(UsableCoresTest, FollowsTheAffinityMask) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
  EXPECT_EQ(usableCores(), static_cast<unsigned>(CPU_COUNT(&saved)));
  int first = 0;
  while (!CPU_ISSET(first, &saved)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  EXPECT_EQ(usableCores(), 1u);
  sched_setaffinity(0, sizeof(saved), &saved);
}

}  // namespace
}  // namespace engine::test
