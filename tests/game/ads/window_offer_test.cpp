// The rewarded-video offers in the real window (the robot screen's, the scene screen's and the
// win dialog's): the button is clicked with SDL mouse events as a player's finger would, the
// video panel covers the screen with its countdown and close button, and the reward reaches
// the wallet and the screen's golds label.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "level/ui_manager.h"
#include "log/log.h"
#include "window_events.h"
#include "progress/wallet.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/button.h"
#include "ui/text.h"
#include "ui/ui_system.h"
#include "window/main_loop.h"
#include "window/screenshot.h"
#include "window/window_options.h"

namespace ironshift::test {
namespace {

// One offer on one screen: how to bring it up, where its button is, where the screen shows
// the golds (empty: nowhere) and what it pays.
struct Offer {
  const char* scene;
  std::function<void(engine::World&)> bringUp;  // called once, half a second in (may be empty)
  std::vector<const char*> clicks;              // then these buttons, one a frame
  const char* button;
  const char* goldsLabel;
  int golds;
};

// Plays the player's part: waits for the offer, clicks it, watches the video, waits for the
// reward, then ends the run.
struct OfferPlayer : engine::Component {
  enum Phase { kBringUp, kWaitOffer, kRelease, kWaitPanel, kWaitReward, kSettle, kDone };
  const Offer* offer = nullptr;
  Phase phase = kBringUp;
  int goldsBefore = -1, goldsAfter = -1;
  std::string labelBefore, labelAfter, countdown, trouble;
  std::string shotWanted;  // a frame to read back: "offer" or "video"
  double panelSince = 0;
  int settleFrames = 0;
  size_t clicked = 0;

  static void reflect(engine::Reflector<OfferPlayer>&) {}

  std::string label() {
    engine::Object* o = offer->goldsLabel[0] ? world().find(offer->goldsLabel) : nullptr;
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }

  void onFrame() override {
    const double now = world().time().realTime;
    if (now > 90) {
      trouble = "gave up in phase " + std::to_string(phase);
      finish();
      return;
    }
    switch (phase) {
      case kBringUp:
        if (now < 0.5) return;
        if (clicked == 0 && offer->bringUp) offer->bringUp(world());
        if (clicked < offer->clicks.size()) {
          world().find(offer->clicks[clicked++])->getComponent<engine::Button>()->Click();
          return;
        }
        phase = kWaitOffer;
        return;
      case kWaitOffer: {
        engine::Object* b = world().find(offer->button);
        auto* button = b && b->activeInHierarchy() ? b->getComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable) return;
        goldsBefore = wallet::golds(world());
        labelBefore = label();
        shotWanted = "offer";
        press(SDL_MOUSEBUTTONDOWN, offer->button);
        phase = kRelease;
        return;
      }
      case kRelease:
        press(SDL_MOUSEBUTTONUP, offer->button);
        phase = kWaitPanel;
        return;
      case kWaitPanel:
        if (!world().find("/AdVideo")) return;
        panelSince = now;
        phase = kWaitReward;
        return;
      case kWaitReward:
        if (engine::Object* count = world().find("/AdVideo/Countdown")) {
          if (countdown.empty() && now - panelSince > 0.5) {
            countdown = count->getComponent<engine::Text>()->text;
            shotWanted = "video";
          }
          return;
        }
        phase = kSettle;
        return;
      case kSettle:
        // The screen refreshes its label with the grant; a few frames let it draw.
        if (++settleFrames < 5) return;
        goldsAfter = wallet::golds(world());
        labelAfter = label();
        finish();
        return;
      case kDone: return;
    }
  }

  void finish() {
    phase = kDone;
    world().system<engine::Services>()->quit();
  }

  // A press or release at the button's centre, as a finger's would arrive.
  void press(Uint32 type, const char* path) {
    auto* ui = world().system<engine::UiSystem>();
    engine::Object* o = world().find(path);
    auto rect = ui && o ? ui->screenRectOf(*o) : std::nullopt;
    if (!rect) {
      trouble = "the offer's button is not on screen";
      return;
    }
    pushMouseButton(type, rect->centre());
  }
};

// Reads back the frames the player asks for, after everything else drew them, and keeps the
// video's. They are saved as PNGs (in IRONSHIFT_KEEP_SHOTS when set) for a person to look at.
struct PanelShot : engine::Subsystem {
  engine::World& world;
  std::filesystem::path folder;
  std::string prefix;
  engine::Pixels pixels;
  bool taken = false;
  PanelShot(engine::World& w, std::filesystem::path f, std::string p) : world(w), folder(std::move(f)), prefix(std::move(p)) {}
  void draw() override {
    auto players = world.findComponents<OfferPlayer>();
    if (players.empty() || players.front()->shotWanted.empty()) return;
    const std::string name = std::exchange(players.front()->shotWanted, {});
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    engine::Pixels shot = engine::readFramebuffer(w, h);
    engine::savePng(shot, folder / (prefix + "-" + name + ".png"));
    if (name != "video") return;
    pixels = std::move(shot);
    taken = true;
  }
};

// The game in a real window on the offer's scene, with the player's part on a kept object.
struct WindowOffer : testing::Test {
  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
  PanelShot* shot = nullptr;

  OfferPlayer& open(const Offer& offer) {
    std::random_device rd;
    data = std::filesystem::temp_directory_path() / ("ironshift-window-offer-" + std::to_string(rd()));
    world = makeGameWorld(data);
    const char* keep = std::getenv("IRONSHIFT_KEEP_SHOTS");
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    shot = &world->addSystem(std::make_unique<PanelShot>(*world, keep && *keep ? std::filesystem::path(keep) : data, name));
    world->types().add<OfferPlayer>("OfferPlayer");
    engine::Object& o = world->createObject("Player");
    world->keepAcrossLoads(o);
    auto& player = o.addComponent<OfferPlayer>();
    player.offer = &offer;
    world->scenes().load(offer.scene);
    return player;
  }
  int run() { return engine::runWindowed(*world, testWindow()); }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(data);
  }

  void expectWatched(const OfferPlayer& p, const Offer& offer) {
    ASSERT_EQ(p.trouble, "");
    EXPECT_EQ(p.countdown.rfind("Reward in ", 0), 0u) << p.countdown;
    ASSERT_TRUE(shot->taken);
    // The panel covers the whole screen: its dark screen in a corner, its grey close button
    // near the top right.
    const auto corner = shot->pixels.at(20, shot->pixels.height - 20);
    EXPECT_LT(corner.r + corner.g + corner.b, 40) << "the game shows through the video";
    const auto close = shot->pixels.at(shot->pixels.width - 60 - 30, 60);
    EXPECT_NEAR(close.r, 64, 12);
    EXPECT_NEAR(close.b, 77, 12);
    EXPECT_EQ(p.goldsAfter, p.goldsBefore + offer.golds);
    if (offer.goldsLabel[0]) {
      EXPECT_EQ(p.labelBefore, " " + std::to_string(p.goldsBefore));
      EXPECT_EQ(p.labelAfter, " " + std::to_string(p.goldsBefore + offer.golds));
    }
  }
};

TEST_F(WindowOffer, TheRobotScreensVideoRaisesItsGoldsLabelBy200) {
  static const Offer offer{"MainMenu", {}, {"/Canvas_Menu/Mainmenu/Robots"}, "/Canvas_Menu/robotSelectionStore/FreeGoldsOffer",
                           "/Canvas_Menu/robotSelectionStore/Golds", 200};
  OfferPlayer& player = open(offer);
  ASSERT_EQ(run(), 0);
  expectWatched(player, offer);
  EXPECT_TRUE(world->find("/Canvas_Menu/robotSelectionStore/VideoReward")->activeSelf());
}

TEST_F(WindowOffer, TheSceneScreensVideoPays200GoldsAndClosesItsOffer) {
  static const Offer offer{"MainMenu",
                           {},
                           {"/Canvas_Menu/Mainmenu/Play", "/Canvas_Menu/SceneSelection/Right", "/Canvas_Menu/SceneSelection/Scene_2/Price",
                            "/Canvas_Menu/SceneSelection/Dialogs/NotEnoughDialog/WatchVideo"},
                           "/Canvas_Menu/SceneSelection/Dialogs/WatchVideo/Dialog/Watch",
                           "",
                           200};
  OfferPlayer& player = open(offer);
  ASSERT_EQ(run(), 0);
  expectWatched(player, offer);
  EXPECT_FALSE(world->find("/Canvas_Menu/SceneSelection/Dialogs/WatchVideo")->activeSelf());
}

TEST_F(WindowOffer, TheWinDialogsVideoPays300Golds) {
  static const Offer offer{"GamePlay", [](engine::World&) { UIManager::instance->AddToReward(500); }, {},
                           "/Canvas_Dialogs/WinDialog/WatchVideo", "", 300};
  OfferPlayer& player = open(offer);
  ASSERT_EQ(run(), 0);
  expectWatched(player, offer);
  EXPECT_TRUE(world->find("/Canvas_Dialogs/WinDialog/VideoReward")->activeSelf());
}

}  // namespace
}  // namespace ironshift::test
