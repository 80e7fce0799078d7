// The croc in the real window on classic level 9: a click on the DRAGON button ends with the
// dragon and, on its control panel, the croc's buttons; the croc stands beside the dragon, and
// holding its GUNS button fires its twin guns.
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/world.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "services/services.h"
#include "window_level.h"

namespace ironshift::test {
namespace {

constexpr const char* kDragonButton = "/Canvas_RobotControls/RobotControls/PowerButtons/Dragon";
constexpr const char* kGuns = "/Canvas_Dragon/CrocControls/Guns";

int liveBullets(engine::World& w) {
  int n = 0;
  w.forEachObject([&](engine::Object& o) { n += o.name() == "PlayerBullet" && !o.destroyPending(); });
  return n;
}

// Clicks, looks and holds at set game times (the window steps the game by a fixed slice a frame).
struct CrocDriver : engine::Component {
  enum Step { kPressDragon, kReleaseDragon, kLook, kHoldGuns, kLetGo, kDone };
  Step step = kPressDragon;
  bool crocBefore = true, crocShown = false, buttonsShown = false;
  int bullets = 0;  // in flight while the guns are held
  std::string trouble;

  static void reflect(engine::Reflector<CrocDriver>&) {}

  void onFrame() override {
    static constexpr double kTimes[] = {0.8, 0.9, 4.2, 4.3, 5.0, 1e9};
    engine::World& w = world();
    if (step == kDone || w.time().time < kTimes[step]) return;
    switch (step) {
      case kPressDragon:
        crocBefore = shown(w, "/Forms/Croc");
        if (!pushPointer(w, kDragonButton, SDL_MOUSEBUTTONDOWN)) trouble = "no DRAGON button on screen";
        break;
      case kReleaseDragon: pushPointer(w, kDragonButton, SDL_MOUSEBUTTONUP); break;
      case kLook:
        crocShown = shown(w, "/Forms/Croc") && shown(w, "/Forms/DragonPlayer");
        buttonsShown = shown(w, kGuns) && shown(w, "/Canvas_Dragon/CrocControls/Sweep");
        break;
      case kHoldGuns:
        if (!pushPointer(w, kGuns, SDL_MOUSEBUTTONDOWN)) trouble = "no GUNS button on the dragon's panel";
        break;
      case kLetGo:
        bullets = liveBullets(w);
        pushPointer(w, kGuns, SDL_MOUSEBUTTONUP);
        w.system<engine::Services>()->quit();
        break;
      case kDone: break;
    }
    step = static_cast<Step>(step + 1);
  }
};

TEST_F(WindowLevel, TheDragonsPanelCarriesTheCrocsButtonsAndTheCrocFightsBesideIt) {
  open(8);
  CrocDriver& d = driver<CrocDriver>("CrocDriver");
  ASSERT_EQ(run(60), 0);
  ASSERT_EQ(d.trouble, "");
  ASSERT_EQ(d.step, CrocDriver::kDone);
  EXPECT_FALSE(d.crocBefore) << "no croc beside the robot";
  EXPECT_TRUE(d.crocShown);
  EXPECT_TRUE(d.buttonsShown);
  EXPECT_GE(d.bullets, 2) << "0.7 s on GUNS: a volley from both muzzles";
}

}  // namespace
}  // namespace ironshift::test
