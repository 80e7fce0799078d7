// The tag index, the component index and the call lists follow the tree through every kind of
// change: lookups (by tag, by component type, base types included) and the order of every-frame
// calls match a walk of the tree after each random change.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/call_list.h"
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
    // The lists hold what is active and nothing else (destroys at the frame's end left them).
    size_t listed = 0;
    for (Object* o : sceneOrder(world))
      if (o->activeInHierarchy())
        for (const auto& c : o->components()) listed += (c->type().callbacks & engine::kFrame) != 0;
    ASSERT_EQ(world.callLists().list(engine::kFrame).size(), listed);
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

// Switches objects on and off from inside a frame call, as a level or a wave does.
struct PassSwitcher : Component {
  std::vector<std::pair<std::string, bool>> steps;  // object path, active
  bool armed = false;  // acts in the frame after it is armed
  void onFrame() override {
    if (!armed) return;
    armed = false;
    for (const auto& [path, on] : steps) world().find(path)->setActive(on);
  }
};

// An object in the tree when the pass began that becomes active during it is called in this
// pass if the walk has not passed it, in its place, once; one that goes inactive is not.
TEST(CallListsTest, ObjectsSwitchedDuringAPassAreCalledWhereTheWalkStillMeetsThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, bool>> steps;
    std::vector<std::string> frames;  // in the first frame
  };
  const std::vector<Case> cases = {
      {"a later one switched on", {{"/c", true}}, {"frame a", "frame c", "frame d"}},
      {"a child of a later one switched on", {{"/d", false}, {"/d/e", true}, {"/d", true}},
       {"frame a", "frame d", "frame e"}},
      {"an earlier one switched on waits", {{"/a0", true}}, {"frame a", "frame d"}},
      {"a later one switched off", {{"/a", false}, {"/d", false}}, {"frame a"}},
      {"a later one switched off and on again", {{"/d", false}, {"/d", true}, {"/c", true}, {"/c", false}, {"/c", true}},
       {"frame a", "frame c", "frame d"}},
  };
  for (const Case& k : cases) {
    std::vector<std::string> log;
    World world{WorldOptions{}};
    registerTestTypes(world);
    world.types().add<PassSwitcher>("PassSwitcher");
    Object& a0 = world.createObject("a0");
    a0.addComponent<Recorder>().log = &log;
    a0.setActive(false);
    world.createObject("a").addComponent<Recorder>().log = &log;
    auto& switcher = world.createObject("b").addComponent<PassSwitcher>();
    switcher.steps = k.steps;
    Object& c = world.createObject("c");
    c.addComponent<Recorder>().log = &log;
    c.setActive(false);
    Object& d = world.createObject("d");
    d.addComponent<Recorder>().log = &log;
    Object& e = world.createObject("e", &d);
    e.addComponent<Recorder>().log = &log;
    e.setActive(false);
    world.frame(kFrame);
    switcher.armed = true;
    log.clear();
    world.frame(kFrame);
    std::vector<std::string> frames;
    for (const auto& line : log)
      if (line.rfind("frame ", 0) == 0) frames.push_back(line);
    EXPECT_EQ(frames, k.frames) << k.name;
    // From the next frame on everything active is called in scene order.
    std::vector<std::string> expected;
    for (Object* o : sceneOrder(world))
      if (o->activeInHierarchy() && o->getComponent<Recorder>()) expected.push_back("frame " + o->name());
    log.clear();
    world.frame(kFrame);
    frames.clear();
    for (const auto& line : log)
      if (line.rfind("frame ", 0) == 0) frames.push_back(line);
    EXPECT_EQ(frames, expected) << k.name << ", the next frame";
  }
}

// Components of a switched-off subtree leave the lists; switched on again they return in
// their place, and an object made inside the subtree while it was off comes with it.
TEST(CallListsTest, SwitchedOffSubtreesLeaveTheListsAndComeBackInPlace) {
  std::vector<std::string> log;
  World world{WorldOptions{}};
  registerTestTypes(world);
  Object& level = world.createObject("level");
  for (int i = 0; i < 300; ++i) world.createObject("l" + std::to_string(i), &level).addComponent<Recorder>().log = &log;
  world.createObject("after").addComponent<Recorder>().log = &log;
  world.frame(kFrame);
  EXPECT_EQ(world.callLists().list(engine::kFrame).size(), 301u);
  level.setActive(false);
  world.frame(kFrame);
  EXPECT_EQ(world.callLists().list(engine::kFrame).size(), 1u);
  world.createObject("late", level.child(5)).addComponent<Recorder>().log = &log;
  world.frame(kFrame);
  EXPECT_EQ(world.callLists().list(engine::kFrame).size(), 1u);
  level.setActive(true);
  log.clear();
  world.frame(kFrame);
  std::vector<std::string> frames;
  for (const auto& line : log)
    if (line.rfind("frame ", 0) == 0) frames.push_back(line);
  ASSERT_EQ(frames.size(), 302u);
  EXPECT_EQ(frames[5], "frame l5");
  EXPECT_EQ(frames[6], "frame late");
  EXPECT_EQ(frames.back(), "frame after");
}

// A list long enough to split into runs and join them again: after random placings and
// removals the walk is scene order, and what it shows ahead is what the walk reaches there.
TEST(CallListTest, KeepsSceneOrderAcrossItsRuns) {
  World world{WorldOptions{}};
  registerTestTypes(world);
  std::vector<Component*> all;
  for (int g = 0; g < 16; ++g) {
    Object& group = world.createObject("g" + std::to_string(g));
    for (int i = 0; i < 150; ++i) {
      Object& o = world.createObject("o", &group);
      all.push_back(&o.addComponent<Recorder>());
      if (i % 7 == 0) all.push_back(&o.addComponent<Recorder>());
    }
  }
  std::mt19937 rng(5);
  std::vector<Component*> shuffled = all;
  std::shuffle(shuffled.begin(), shuffled.end(), rng);
  CallList list;
  std::vector<bool> in(all.size(), false);
  auto indexOf = [&](Component* c) { return static_cast<size_t>(std::find(all.begin(), all.end(), c) - all.begin()); };
  auto expectInOrder = [&](const char* when) {
    std::vector<Component*> walked, expected;
    std::vector<std::pair<size_t, Component*>> peeked;  // (place, what `ahead` named there)
    list.forEach([&](Component* c, const CallList::Ahead& ahead) {
      for (size_t k : {size_t{1}, size_t{32}, size_t{64}})
        if (Component* seen = ahead(k)) peeked.emplace_back(walked.size() + k, seen);
      walked.push_back(c);
    });
    for (size_t i = 0; i < all.size(); ++i)
      if (in[i]) expected.push_back(all[i]);
    ASSERT_EQ(walked, expected) << when;
    ASSERT_EQ(list.size(), expected.size()) << when;
    for (const auto& [place, seen] : peeked) ASSERT_EQ(seen, expected.at(place)) << when << ", place " << place;
    // Looking ahead reaches past the end of each run (but for the last few places).
    EXPECT_GT(peeked.size(), expected.size() * 2) << when;
  };
  for (Component* c : shuffled) {
    list.insert(*c);
    in[indexOf(c)] = true;
  }
  ASSERT_NO_FATAL_FAILURE(expectInOrder("all placed"));
  // Most leave, from everywhere; the runs left small join up.
  for (size_t k = 0; k < shuffled.size() * 9 / 10; ++k) {
    EXPECT_TRUE(list.erase(*shuffled[k]));
    in[indexOf(shuffled[k])] = false;
  }
  EXPECT_FALSE(list.erase(*shuffled.front()));
  ASSERT_NO_FATAL_FAILURE(expectInOrder("most removed"));
  for (size_t k = 0; k < shuffled.size() / 2; ++k) {
    list.insert(*shuffled[k]);
    in[indexOf(shuffled[k])] = true;
  }
  ASSERT_NO_FATAL_FAILURE(expectInOrder("half placed again"));
  for (Component* c : shuffled) {
    if (in[indexOf(c)]) {
      EXPECT_TRUE(list.erase(*c));
    }
  }
  EXPECT_EQ(list.size(), 0u);
  list.forEach([](Component*, const CallList::Ahead&) { ADD_FAILURE() << "an empty list walked"; });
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
