/*
 * Checks how a tree of objects is copied into a world, either from a live object or from a JSON
 * template. The fixture opens a world on its own content directory; each file-based test writes
 * its JSON there, loads it through the asset store and instantiates the result. Probe components
 * carry the references and numbers that are followed from the source to the copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_dir.h"
#include "probe.h"

namespace engine::test {
namespace {

struct TemplateTest : ::testing::Test {
  // Declared before the world so that it is destroyed after it: the world is given this
  // directory's path.
  ContentDir content;
  std::unique_ptr<World> world;
  void SetUp() override {
    world = std::make_unique<World>(WorldOptions{content.path()});
    registerTestTypes(*world);
  }
};

TEST_F(TemplateTest, CopyRemapsReferencesInsideTheTreeAndKeepsOthers) {
  Object& outside = world->createObject("Outside");
  Object& root = world->createObject("Enemy");
  Object& gun = world->createObject("Gun", &root);
  Probe& rootProbe = root.addComponent<Probe>();
  Probe& gunProbe = gun.addComponent<Probe>();
  rootProbe.target = &gun;
  rootProbe.partner = &gunProbe;
  // One entry of each kind: a child in the tree, an object outside it and the root being copied.
  rootProbe.points = {&gun, &outside, &root};
  gunProbe.target = &outside;
  rootProbe.count = 7;
  // The doubled scale shows in the copy's child: (10,0,0) plus 2 × (0,1,0) puts it at (10,2,0).
  root.transform().setLocalScale(glm::vec3(2.0f));
  gun.transform().setLocalPosition({0, 1, 0});

  Object& copy = world->instantiate(root, {10, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* cp = copy.getComponent<Probe>();
  Object* cgun = copy.child(0);
  ASSERT_NE(cp, nullptr);
  ASSERT_NE(cgun, nullptr);
  EXPECT_NE(cgun, &gun);
  EXPECT_EQ(cp->target.get(), cgun);
  EXPECT_EQ(cp->partner.get(), cgun->getComponent<Probe>());
  ASSERT_EQ(cp->points.size(), 3u);
  EXPECT_EQ(cp->points[0].get(), cgun);
  EXPECT_EQ(cp->points[1].get(), &outside);
  EXPECT_EQ(cp->points[2].get(), &copy);
  EXPECT_EQ(cgun->getComponent<Probe>()->target.get(), &outside);
  EXPECT_EQ(cp->count, 7);
  EXPECT_EQ(copy.transform().position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(cgun->transform().position(), glm::vec3(10, 2, 0)) << "local pose and scale are copied";
}

TEST_F(TemplateTest, TemplateFilesInstantiateAndNestOtherTemplates) {
  content.write("templates/bullet.json", R"({"name": "Bullet", "tag": "FlyingBullet",
      "components": [{"type": "Probe", "speed": 40}]})");
  content.write("templates/turret.json", R"({"name": "Turret",
      "components": [{"type": "Probe", "spawn": "templates/bullet.json", "target": "Muzzle"}],
      "children": [{"name": "Muzzle", "position": [0, 2, 1]},
                   {"template": "templates/bullet.json", "name": "Loaded"}]})");
  auto tmpl = world->assets().load<Template>("templates/turret.json");
  EXPECT_FALSE(tmpl->prototype().live()) << "a template never joins the scene";
  Object& t = world->instantiate(*tmpl, {0, 0, 5}, glm::quat(1, 0, 0, 0));
  auto* p = t.getComponent<Probe>();
  ASSERT_NE(p->spawn, nullptr);
  EXPECT_EQ(p->target.get(), t.child(0));
  // The nested entry overrides only the name, so the tag still comes from bullet.json.
  EXPECT_EQ(t.child(1)->tag(), "FlyingBullet");
  // Muzzle stands at (0,0,5) + (0,2,1) = (0,2,6), which is where the bullet must appear.
  Object& b = world->instantiate(*p->spawn, t.child(0)->transform().position(), glm::quat(1, 0, 0, 0));
  EXPECT_FLOAT_EQ(b.getComponent<Probe>()->speed, 40.0f);
  EXPECT_EQ(b.transform().position(), glm::vec3(0, 2, 6));
}

TEST_F(TemplateTest, TemplateThatContainsItselfIsAnError) {
  // The loop shows only once loading a leads to b and back to a; it must end in an error, not in
  // endless recursion.
  content.write("templates/a.json", R"({"name": "A", "children": [{"template": "templates/b.json"}]})");
  content.write("templates/b.json", R"({"name": "B", "children": [{"template": "templates/a.json"}]})");
  EXPECT_THAT([&] { world->assets().load<Template>("templates/a.json"); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("contains itself")));
}

}  // namespace
}  // namespace engine::test
