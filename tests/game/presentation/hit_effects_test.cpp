// What a hit shows: the flash of the enemy's renderers, the damage floating over it and the
// coins flying from a kill to the counter, driven only by the health its component keeps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "log/log.h"
#include "model/install.h"
#include "model/material.h"
#include "model/renderer.h"
#include "presentation/coin_flight.h"
#include "presentation/damage_numbers.h"
#include "presentation/hit_flash.h"
#include "presentation/install.h"
#include "reflect/reflector.h"
#include "render/camera.h"
#include "render/install.h"
#include "scene/object.h"
#include "scene/transform.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/install.h"
#include "ui/rect_transform.h"
#include "ui/text.h"
#include "ui/ui_system.h"

namespace ironshift {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// An enemy's health as the game's components keep it: a number field, nothing more.
struct TestHealth : engine::Component {
  float hp = 100;
  static void reflect(engine::Reflector<TestHealth>& r) { r.field("hp", &TestHealth::hp); }
};

struct HitEffects : ::testing::Test {
  engine::World world{engine::WorldOptions{{}, 3}};
  std::shared_ptr<engine::Material> paint = std::make_shared<engine::Material>();
  engine::Renderer* body = nullptr;
  engine::Renderer* bar = nullptr;
  engine::Text* counter = nullptr;

  void SetUp() override {
    engine::installModel(world);
    engine::installRender(world);
    engine::installUi(world);
    installPresentation(world);
    world.types().add<TestHealth>("TestHealth");
    engine::log::markRecord();
    paint->colour = {0.3f, 0.4f, 0.5f, 1};
    // The game's view: 20 m back from the origin, looking along +Z.
    engine::Object& cam = world.createObject("Camera");
    cam.transform().setPosition({0, 1, -20});
    cam.addComponent<engine::Camera>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrameTime);
  }
  // An enemy at the origin with a body and a world health bar.
  engine::Object& enemy(const std::string& health = "TestHealth.hp") {
    engine::Object& o = world.createObject("Enemy");
    o.setActive(false);
    o.addComponent<TestHealth>();
    engine::Object& part = world.createObject("Body", &o);
    body = &part.addComponent<engine::Renderer>();
    body->size = {2, 2, 2};
    body->setMaterials({paint});
    engine::Object& hb = world.createObject("HealthBar", &o);
    hb.transform().setLocalPosition({0, 2, 0});
    hb.addComponent<engine::Image>();
    engine::Object& fill = world.createObject("Fill", &hb);
    bar = &fill.addComponent<engine::Renderer>();
    bar->setMaterials({paint});
    o.addComponent<HitFlash>().health = health;
    o.setActive(true);
    return o;
  }
  // The HUD: a full-screen panel with the number and coin to copy and the counter.
  void hud() {
    engine::Object& canvas = world.createObject("Canvas_HUD");
    canvas.addComponent<engine::Canvas>();
    auto& cr = canvas.addComponent<engine::RectTransform>();
    cr.anchorMin = {0, 0};
    cr.anchorMax = {1, 1};
    cr.sizeDelta = {0, 0};
    engine::Object& general = world.createObject("General", &canvas);
    auto& gr = general.addComponent<engine::RectTransform>();
    gr.anchorMin = {0, 0};
    gr.anchorMax = {1, 1};
    gr.sizeDelta = {0, 0};
    auto hidden = [&](const char* name) -> engine::Object& {
      engine::Object& o = world.createObject(name, &general);
      o.setActive(false);
      o.addComponent<engine::RectTransform>().sizeDelta = {40, 40};
      o.addComponent<engine::Text>();
      return o;
    };
    engine::Object& label = hidden("DamageNumber");
    engine::Object& coin = hidden("Coin");
    engine::Object& count = world.createObject("Counter", &general);
    auto& rr = count.addComponent<engine::RectTransform>();
    rr.anchorMin = rr.anchorMax = {0.25f, 0.1f};
    counter = &count.addComponent<engine::Text>();
    general.addComponent<DamageNumbers>().label = label.getComponent<engine::Text>();
    auto& flight = general.addComponent<CoinFlight>();
    flight.coin = &coin;
    flight.targets = {&count};
  }
  static glm::vec3 emission(const engine::Renderer* r) { return r->sharedMaterial(0)->emission; }
};

TEST_F(HitEffects, ADropOfHealthFlashesTheBodyForItsTimeAndLeavesTheHealthBar) {
  engine::Object& e = enemy();
  auto* flash = e.getComponent<HitFlash>();
  frames(2);
  EXPECT_EQ(emission(body), glm::vec3(0));
  e.getComponent<TestHealth>()->hp = 90;
  frames(1);
  EXPECT_TRUE(flash->flashing());
  EXPECT_EQ(flash->hits(), 1);
  EXPECT_GT(glm::length(emission(body)), 1.0f);
  EXPECT_EQ(body->sharedMaterial(0)->colour, paint->colour) << "the lit copy keeps the body's own colour";
  EXPECT_EQ(bar->sharedMaterial(0), paint.get()) << "the health bar keeps its colours";
  EXPECT_EQ(paint->emission, glm::vec3(0)) << "the shared material is untouched";
  frames(static_cast<int>(flash->flashTime / kFrameTime) + 2);
  EXPECT_FALSE(flash->flashing());
  EXPECT_EQ(body->sharedMaterial(0), paint.get());
  // A rise is no hit: a refill or a pooled car's reset.
  e.getComponent<TestHealth>()->hp = 100;
  frames(2);
  EXPECT_EQ(flash->hits(), 1);
  EXPECT_FALSE(flash->flashing());
}

TEST_F(HitEffects, ALookTheGameSetsDuringTheFlashStays) {
  engine::Object& e = enemy();
  frames(1);
  e.getComponent<TestHealth>()->hp = 50;
  frames(1);
  auto burnt = std::make_shared<engine::Material>();
  body->setMaterials({burnt});  // the wreck's look, set mid-flash
  frames(30);
  EXPECT_EQ(body->sharedMaterial(0), burnt.get());
  EXPECT_EQ(burnt->emission, glm::vec3(0));
}

TEST_F(HitEffects, AHealthThatNamesNoNumberFieldIsOneErrorAndNoFlash) {
  for (const char* bad : {"TestHealth.nothing", "NoSuchType.hp", "hp", "Renderer.shape"}) {
    engine::log::markRecord();
    engine::Object& e = enemy(bad);
    frames(1);
    e.getComponent<TestHealth>()->hp = 10;
    frames(1);
    EXPECT_EQ(e.getComponent<HitFlash>()->hits(), 0) << bad;
    EXPECT_EQ(body->sharedMaterial(0), paint.get()) << bad;
    const auto logged = engine::log::recordSinceMark();
    ASSERT_EQ(logged.size(), 1u) << bad;
    EXPECT_NE(logged[0].find("/Enemy: HitFlash.health"), std::string::npos) << logged[0];
    world.destroy(e);
    frames(1);
  }
}

TEST_F(HitEffects, DamageFloatsUpOverTheEnemyAndGoes) {
  hud();
  engine::Object& e = enemy();
  frames(1);
  e.getComponent<TestHealth>()->hp = 75.4f;
  frames(1);
  auto* numbers = world.findComponent<DamageNumbers>();
  ASSERT_EQ(numbers->shown(), 1);
  engine::Object* shown = world.find("/Canvas_HUD/General")->child(3);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(shown->getComponent<engine::Text>()->text, "25");
  // Over the middle of the screen, above the enemy's top.
  const auto* r = shown->getComponent<engine::RectTransform>();
  EXPECT_NEAR(r->anchorMin.x, 0.5f, 1e-3f);
  EXPECT_LT(r->anchorMin.y, 0.5f);
  const float y0 = r->anchoredPosition.y;
  frames(10);
  EXPECT_LT(r->anchoredPosition.y, y0) << "it rises";
  frames(60);
  EXPECT_EQ(numbers->shown(), 0);
  // A hit behind the view shows nothing.
  e.transform().setPosition({0, 0, -40});
  e.getComponent<TestHealth>()->hp = 60;
  frames(1);
  EXPECT_EQ(numbers->shown(), 0);
}

// The view is looked up once a frame: a camera that takes over (or goes) is the one the next
// frame's hits are placed by.
TEST_F(HitEffects, DamageFollowsTheViewOfTheFrameItIsDealtIn) {
  hud();
  engine::Object& e = enemy();
  auto* numbers = world.findComponent<DamageNumbers>();
  frames(1);
  auto hitAndPlace = [&](float hp) {
    e.getComponent<TestHealth>()->hp = hp;
    frames(1);
    engine::Object* general = world.find("/Canvas_HUD/General");
    return general->child(general->childCount() - 1)->getComponent<engine::RectTransform>()->anchorMin.x;
  };
  EXPECT_NEAR(hitAndPlace(90), 0.5f, 1e-3f);
  engine::Object& side = world.createObject("SideCamera");
  side.transform().setPosition({10, 1, -20});
  side.addComponent<engine::Camera>().depth = 1;
  EXPECT_GT(std::abs(hitAndPlace(80) - 0.5f), 0.1f) << "the deeper camera is the game's view now";
  world.destroy(side);
  frames(1);
  EXPECT_NEAR(hitAndPlace(70), 0.5f, 1e-3f);
  world.destroy(*world.find("/Camera"));
  frames(1);
  const int before = numbers->shown();
  e.getComponent<TestHealth>()->hp = 60;
  frames(1);
  EXPECT_EQ(numbers->shown(), before) << "no view, no number";
}

TEST_F(HitEffects, ManyHitsAtOnceKeepAtMostMaxShown) {
  hud();
  engine::Object& e = enemy();
  auto* numbers = world.findComponent<DamageNumbers>();
  numbers->maxShown = 4;
  frames(1);
  for (int i = 1; i <= 10; ++i) {
    e.getComponent<TestHealth>()->hp = 100.0f - static_cast<float>(i);
    frames(1);
  }
  EXPECT_EQ(numbers->shown(), 4);
  frames(60);
  EXPECT_EQ(numbers->shown(), 0);
  EXPECT_EQ(world.find("/Canvas_HUD/General")->childCount(), 3u) << "every copy went";
}

TEST_F(HitEffects, AKillSendsCoinsThatLandOnTheCounterAndGo) {
  hud();
  engine::Object& e = enemy();
  auto* coins = world.findComponent<CoinFlight>();
  frames(1);
  e.getComponent<TestHealth>()->hp = 40;  // a hit, not a kill
  frames(1);
  EXPECT_EQ(coins->flying(), 0);
  e.getComponent<TestHealth>()->hp = 0;
  frames(1);
  ASSERT_EQ(coins->flying(), coins->coins);
  const auto* ui = world.system<engine::UiSystem>();
  const glm::vec2 target = ui->screenRectOf(*world.find("/Canvas_HUD/General/Counter"))->centre() / ui->screenSize();
  // After the kill's number, the coins: the first leaves from the kill and lands on the counter.
  engine::Object* first = world.find("/Canvas_HUD/General")->child(5);
  ASSERT_NE(first, nullptr);
  engine::Handle<engine::RectTransform> r = first->getComponent<engine::RectTransform>();
  EXPECT_NEAR(r->anchorMin.x, 0.5f, 0.05f) << "it leaves from the kill";
  float last = glm::distance(r->anchorMin, target);
  int steps = 0;
  for (; r && steps < 120; ++steps) {
    last = glm::distance(r->anchorMin, target);
    frames(1);
  }
  // Its frame before the last, one step short of the counter (half a screen from the kill).
  EXPECT_LT(last, 0.06f);
  EXPECT_NEAR(steps * kFrameTime, coins->duration, 2 * kFrameTime);
  frames(60);
  EXPECT_EQ(coins->flying(), 0);
  EXPECT_EQ(world.find("/Canvas_HUD/General")->childCount(), 3u);
  // Already dead: more damage is another hit but no more coins.
  e.getComponent<TestHealth>()->hp = -20;
  frames(1);
  EXPECT_EQ(coins->flying(), 0);
}

}  // namespace
}  // namespace ironshift
