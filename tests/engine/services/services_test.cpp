/*
 * Drives the ad, toast, link, analytics and quality services through a world that is stepped by
 * hand, one sixtieth of a second per frame. The ad tests load and show videos under simulated
 * settings, collect the events as text and compare the list after a given time. Events arrive at
 * the start of a frame, so a check made straight after a call sees nothing until a frame has run.
 * The later tests cover how settings are merged and refused, which addresses are opened, what
 * analytics writes, and the built-ins and commands that scripts use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/world.h"
#include "log/log.h"
#include "scenario/extensions.h"
#include "services/install.h"
#include "services/scenario_commands.h"
#include "services/service_screens.h"
#include "services/services.h"
#include "ui/install.h"
#include "ui/text.h"
#include "ui/ui_system.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    // The random number keeps the directories of separate tests and of parallel runs apart.
    path = std::filesystem::temp_directory_path() / ("ironshift-services-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  // Makes missing parent folders first, since opening a stream does not create them.
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((path / rel).parent_path());
    std::ofstream(path / rel) << text;
  }
};

// A network with one unit that fills in 0.5 s, one that fails, one whose viewer taps through
// and closes half a second into the video, one that rewards three times per video and one
// that fills half the time.
constexpr const char* kAds = R"({
  "initLatency": 0.1, "showSeconds": 2, "reward": {"type": "golds", "amount": 500},
  "default": {"fill": false, "latency": 0.2, "message": "Unknown ad unit"},
  "units": {
    "tier-high": {"fill": true, "latency": 0.5},
    "tier-empty": {"fill": false, "latency": 0.3, "message": "No fill"},
    "tier-leaver": {"fill": true, "latency": 0, "closesAfter": 0.5, "leavesApplication": true},
    "tier-thrice": {"fill": true, "latency": 0, "rewardEvents": 3},
    "tier-half": {"fill": 0.5, "latency": 0}
  }})";

struct AdTest : ::testing::Test {
  // Declared before world, so the world is destroyed first and the directory is removed after it.
  TempDir content;
  std::unique_ptr<World> world;
  Services* services = nullptr;
  std::vector<std::string> events;

  // Not a SetUp, so each test calls it first. The settings file has to be written before
  // installServices, which reads it and throws if it is wrong.
  void make(bool live = false) {
    content.write("settings/ads.json", kAds);
    world = std::make_unique<World>(WorldOptions{content.path});
    installServices(*world, live);
    services = world->system<Services>();
    auto& v = services->ads().rewardedVideo();
    // One handler per event, each with its own copy of e, writes what it hears into a single list,
    // so the list also shows the order between different events.
    for (AdEvent e : {AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening, AdEvent::Started, AdEvent::Rewarded,
                      AdEvent::Closed, AdEvent::LeftApplication})
      v.on(e, [this, e](const AdEventArgs& a) {
        std::string s = adEventName(e);
        if (e == AdEvent::FailedToLoad) s += ": " + a.message;
        // The cast drops decimals, so the text reads "500 golds".
        if (e == AdEvent::Rewarded) s += ": " + std::to_string(static_cast<int>(a.reward.amount)) + " " + a.reward.type;
        events.push_back(s);
      });
  }
  // Rounds to the nearest whole frame: 0.45 s gives 27 frames and 0.1 s gives 6. Without the added
  // half, a product just under a whole number would lose a frame.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world->frame(kFrame);
  }
  // Empties the list as it returns it, so each check sees only the events since the last one.
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

TEST_F(AdTest, LoadsFillOrFailAfterTheirLatency) {
  make();
  auto& v = services->ads().rewardedVideo();
  struct Case {
    const char* unit;
    double before, after;  // seconds to run before checking nothing came, then until it came
    std::vector<std::string> want;
    bool loaded;
  };
  // Each pair of times lies on both sides of the latency. tier-high answers after 0.5 s: nothing
  // has come at 0.45 s, and the event is there at 0.55 s. The unit "unlisted" is not in the
  // settings and takes the default latency of 0.2 s and the default message.
  const std::vector<Case> cases = {
      {"tier-high", 0.45, 0.1, {"loaded"}, true},
      // A failed request leaves the video already waiting in the shared object.
      {"tier-empty", 0.25, 0.1, {"failed to load: No fill"}, true},
      {"unlisted", 0.15, 0.1, {"failed to load: Unknown ad unit"}, true},
  };
  for (const auto& c : cases) {
    // The units share one video object and the first case fills it. Nothing is shown in between,
    // so isLoaded() stays true through the two failures.
    v.load(AdRequest{}, c.unit);
    seconds(c.before);
    EXPECT_TRUE(take().empty()) << c.unit << " answered before its latency";
    seconds(c.after);
    EXPECT_EQ(take(), c.want) << c.unit;
    EXPECT_EQ(v.isLoaded(), c.loaded) << c.unit;
  }
  services->ads().setInternetReachable(false);
  // Plays the video left over from the first case, so its events come ahead of the failed load.
  v.show();
  v.load(AdRequest{}, "tier-high");
  seconds(0.6);
  EXPECT_EQ(take(), (std::vector<std::string>{"opening", "started", "failed to load: Network error: no internet connection"}))
      << "a video already loaded plays without the connection";
  // 0.6 s and 1.5 s together pass the 2 s length of the video.
  seconds(1.5);
  EXPECT_EQ(take(), (std::vector<std::string>{"rewarded: 500 golds", "closed"}));
}

TEST_F(AdTest, AFillRateFillsThatShareOfLoads) {
  make();
  auto& v = services->ads().rewardedVideo();
  int filled = 0;
  for (int i = 0; i < 200; ++i) {
    v.load(AdRequest{}, "tier-half");
    // One frame is enough, as this unit has no latency.
    world->frame(kFrame);
    for (const auto& e : take()) filled += e == "loaded";
  }
  // At a rate of 0.5 about 100 of the 200 loads should fill, with a standard deviation of about 7.
  // Limits 30 away on each side leave room for chance, yet they catch a rate that is ignored and
  // fills all or none.
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
}

TEST_F(AdTest, AVideoPlaysItsLengthInRealTimeWithTheGamePaused) {
  make();
  auto& v = services->ads().rewardedVideo();
  v.show();  // nothing loaded: nothing happens
  v.load(AdRequest{}, "tier-high");
  seconds(0.6);
  take();
  world->time().timeScale = 0;  // a frozen game: the video still plays on real time
  const double gameTime = world->time().time;
  v.show();
  EXPECT_FALSE(v.isLoaded()) << "a shown video is used up";
  EXPECT_TRUE(services->ads().showing());
  EXPECT_TRUE(take().empty()) << "events wait for the start of a frame";
  world->frame(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"opening", "started"}));
  EXPECT_TRUE(world->time().applicationPaused);
  // One frame of about 0.017 s may already have been counted, which the tolerance of 0.02 allows.
  EXPECT_NEAR(services->ads().secondsLeft(), 2.0, 0.02);
  // Back to normal speed, so that the standstill checked below is due to the video and not to a
  // time scale of 0.
  world->time().timeScale = 1;
  // With the frame above this makes 115 frames, or about 1.92 s, just short of the 2 s length. The
  // 0.2 s that follow carry it past the end.
  seconds(1.9);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(world->time().time, gameTime) << "game time stands still while the video plays";
  seconds(0.2);
  EXPECT_EQ(take(), (std::vector<std::string>{"rewarded: 500 golds", "closed"}));
  EXPECT_FALSE(services->ads().showing());
  // The pause is lifted in the frame after the closing one, so the test runs one more before it
  // looks.
  world->frame(kFrame);
  EXPECT_FALSE(world->time().applicationPaused);
  EXPECT_GT(world->time().time, gameTime);
  // The only loaded video has been used, so this show() has no effect and brings no events.
  v.show();
  seconds(0.5);
  EXPECT_TRUE(take().empty());
}

TEST_F(AdTest, AVideoClosedBeforeItsEndGivesNoReward) {
  make();
  auto& v = services->ads().rewardedVideo();
  struct Case {
    const char* name;
    const char* unit;
    double closeAt;  // the viewer presses close; < 0: never
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"the viewer of the unit closes at 0.5 s", "tier-leaver", -1,
       {"loaded", "opening", "started", "left application", "closed"}},
      {"closed by hand at 1 s", "tier-high", 1.0, {"loaded", "opening", "started", "closed"}},
      {"three rewarded events for one video", "tier-thrice", -1,
       {"loaded", "opening", "started", "rewarded: 500 golds", "rewarded: 500 golds", "rewarded: 500 golds", "closed"}},
  };
  for (const auto& c : cases) {
    // Nothing is taken from the list until the case ends, so want holds the whole sequence from
    // loading to closing.
    v.load(AdRequest{}, c.unit);
    seconds(0.6);
    v.show();
    // A negative time means nobody presses close, and the video ends by the settings of its unit.
    if (c.closeAt >= 0) {
      seconds(c.closeAt);
      services->ads().closeVideo();
      services->ads().closeVideo();  // a second press changes nothing
    }
    // Runs beyond the full 2 s even after an early close, so a reward that came late would still
    // be caught.
    seconds(2.5);
    EXPECT_EQ(take(), c.want) << c.name;
    EXPECT_FALSE(services->ads().showing()) << c.name;
  }
}

TEST_F(AdTest, EveryAttachmentHearsTheEventAndInitialisationCompletesOnTheMainThread) {
  make();
  auto& v = services->ads().rewardedVideo();
  int rewards = 0;
  for (int i = 0; i < 3; ++i) v.on(AdEvent::Rewarded, [&](const AdEventArgs&) { ++rewards; });
  // on() returns an id for the handler, and off() takes that id to remove this one alone.
  const int gone = v.on(AdEvent::Rewarded, [&](const AdEventArgs&) { rewards += 100; });
  v.off(gone);
  v.load(AdRequest{}, "tier-leaver");
  services->ads().initialize([&] { events.push_back("initialised"); });
  world->frame(kFrame);
  v.show();
  seconds(0.6);
  EXPECT_EQ(rewards, 0) << "the leaver closes early";
  EXPECT_TRUE(services->ads().initialized());
  // Counts the entries and does not compare the list, because the ad events of the same run are in
  // it too.
  EXPECT_EQ(std::count(events.begin(), events.end(), "initialised"), 1);

  const auto mainThread = std::this_thread::get_id();
  // A default id stands for no thread, so it shows that the posted function has not run yet.
  std::thread::id ranOn;
  std::thread worker([&] { services->ads().post([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining before the checks makes sure that post() is done and that no other thread is at work
  // when ranOn is read.
  worker.join();
  EXPECT_EQ(ranOn, std::thread::id()) << "nothing runs before the next frame";
  world->frame(kFrame);
  EXPECT_EQ(ranOn, mainThread);
}

// The panel in place of the network's player, and toasts drawn on screen.
struct ScreensTest : AdTest {
  UiSystem* ui = nullptr;
  // Replaces make() for these tests, as the world needs the UI installed as well. Only rewarded
  // and closed are recorded, so the expected lists are shorter than in the tests above.
  void SetUp() override {
    content.write("settings/ads.json", kAds);
    world = std::make_unique<World>(WorldOptions{content.path});
    installUi(*world);
    installServices(*world);
    services = world->system<Services>();
    ui = world->system<UiSystem>();
    services->ads().rewardedVideo().on(AdEvent::Rewarded, [this](const AdEventArgs&) { events.push_back("rewarded"); });
    services->ads().rewardedVideo().on(AdEvent::Closed, [this](const AdEventArgs&) { events.push_back("closed"); });
  }
  // Clicks the middle of the object's rectangle on screen, so the press goes through the UI like a
  // real one. The object must exist. A failed ASSERT leaves only this helper, and the calling test
  // goes on.
  void clickAt(const std::string& path) {
    auto r = ui->screenRectOf(*world->find(path));
    ASSERT_TRUE(r.has_value()) << path;
    ui->click(r->centre());
  }
  std::string text(const std::string& path) { return world->find(path)->getComponent<Text>()->text; }
};

TEST_F(ScreensTest, TheVideoPanelCountsDownAndItsCloseButtonEndsTheVideoWithoutReward) {
  // Both rounds use the same world, so the second also shows that the panel can be built again
  // after it was removed.
  for (bool closeEarly : {false, true}) {
    SCOPED_TRACE(closeEarly ? "closed early" : "watched through");
    services->ads().rewardedVideo().load(AdRequest{}, "tier-high");
    seconds(0.6);
    EXPECT_EQ(world->find("/AdVideo"), nullptr);
    services->ads().rewardedVideo().show();
    world->frame(kFrame);
    ASSERT_NE(world->find("/AdVideo"), nullptr);
    EXPECT_EQ(text("/AdVideo/Countdown"), "Reward in 2");
    // About 1.22 s have now played. The 0.78 s that remain are shown as 1, not cut down to 0.
    seconds(1.2);
    EXPECT_EQ(text("/AdVideo/Countdown"), "Reward in 1");
    if (closeEarly) clickAt("/AdVideo/Close");
    // Takes the total to about 2.2 s, past the end of the video, so an unwanted reward after an
    // early close would be in the list.
    seconds(1.0);
    const std::vector<std::string> want = closeEarly ? std::vector<std::string>{"closed"} : std::vector<std::string>{"rewarded", "closed"};
    EXPECT_EQ(take(), want);
    EXPECT_EQ(world->find("/AdVideo"), nullptr) << "the panel goes with the video";
  }
}

TEST_F(ScreensTest, ToastsShowOnScreenOnlyWhenAskedAndForTheirLength) {
  Toast::show("not drawn", false);
  world->frame(kFrame);
  // The container is absent as long as there is nothing to draw, and it goes again with the last
  // toast.
  EXPECT_EQ(world->find("/Toasts"), nullptr);
  services->setToastsOnScreen(true);
  Toast::show("short one", false);
  Toast::show("long one", true);
  world->frame(kFrame);
  ASSERT_NE(world->find("/Toasts"), nullptr);
  ASSERT_EQ(world->find("/Toasts")->childCount(), 2u);
  EXPECT_EQ(world->find("/Toasts")->child(0)->child(0)->getComponent<Text>()->text, "short one");
  // About 2.1 s after both appeared the short one is gone and the long one remains. The next 1.5 s
  // bring the total to about 3.6 s, when the long one has ended too.
  seconds(2.1);
  ASSERT_EQ(world->find("/Toasts")->childCount(), 1u);
  EXPECT_EQ(world->find("/Toasts")->child(0)->child(0)->getComponent<Text>()->text, "long one");
  seconds(1.5);
  EXPECT_EQ(world->find("/Toasts"), nullptr);
  // Six toasts are more than fit. The first one left is "toast 2", so numbers 0 and 1 were dropped
  // and four remain.
  for (int i = 0; i < 6; ++i) Toast::show("toast " + std::to_string(i), false);
  world->frame(kFrame);
  ASSERT_EQ(world->find("/Toasts")->childCount(), ServiceScreens::kMaxToasts);
  EXPECT_EQ(world->find("/Toasts")->child(0)->child(0)->getComponent<Text>()->text, "toast 2") << "the oldest made room";
}

TEST(AdSettingsTest, TheDataDirectoryOverridesTheShippedFileKeyByKey) {
  TempDir content, data;
  content.write("settings/ads.json", kAds);
  // The override names only the latency of tier-high. Merging goes down into nested objects, so
  // the fill of that unit, the other units and the reward keep their shipped values.
  data.write("ads.json", R"({"internet": false, "units": {"tier-high": {"latency": 4}}})");
  auto s = AdSettings::load(content.path, data.path);
  EXPECT_FALSE(s.internet);
  // In the file this is "fill": true, which is stored as a rate of 1.
  EXPECT_EQ(s.unit("tier-high").fillRate, 1.0) << "kept from the shipped file";
  EXPECT_EQ(s.unit("tier-high").latency, 4);
  EXPECT_EQ(s.rewardAmount, 500);
  EXPECT_EQ(s.unit("tier-empty").message, "No fill");
}

TEST(AdSettingsTest, BadSettingsAreRejectedNamingThePlace) {
  struct Case {
    const char* json;
    const char* want;
  };
  // Errors of meaning name the key by its path, such as units.a.fill, while broken JSON is
  // reported by line and column. In {"internet": tru} column 17 is the closing brace, the first
  // character that does not fit. The number 1e99999 is too large for a double and is reported
  // without a position.
  const Case cases[] = {
      {R"({"units": {"a": {"fill": "yes"}}})", "ads.json: units.a.fill: expected true, false or a fill rate"},
      {R"({"units": {"a": {"fill": 1.5}}})", "ads.json: units.a.fill: a fill rate must be from 0 to 1"},
      {R"({"units": {"a": {"rewardEvents": 2.5}}})", "ads.json: units.a.rewardEvents: expected a whole number"},
      {R"({"units": {"a": {"closesAfter": -2}}})", "ads.json: units.a.closesAfter: must be from 0 to 3600"},
      {R"({"units": {"a": {"latency": -1}}})", "ads.json: units.a.latency: must be from 0 to 3600"},
      {R"({"units": {"a": {"colour": 1}}})", "ads.json: units.a.colour: unknown key"},
      {R"({"reward": {"amount": "lots"}})", "ads.json: reward.amount: expected a number"},
      {R"({"adverts": {}})", "ads.json: adverts: unknown key"},
      {R"([1, 2])", "ads.json: expected a JSON object"},
      {R"({"internet": tru})", "ads.json:1:17: malformed JSON"},
      {R"({"initLatency": 1e99999})", "ads.json: malformed JSON"},
  };
  for (const auto& c : cases) {
    try {
      AdSettings::parse("ads.json", c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const Error& e) {
      // Searching from position 0 only asks whether the message starts with want, so the parser
      // may add details after it.
      EXPECT_EQ(std::string(e.what()).rfind(c.want, 0), 0u) << e.what();
    }
  }
  // A bad file in the content folder also stops installation with an Error, so the services do not
  // start on default settings instead.
  TempDir content;
  content.write("settings/ads.json", R"({"showSeconds": "long"})");
  World world{WorldOptions{content.path}};
  EXPECT_THROW(installServices(world), Error);
}

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is compared without regard to case, a host must follow it, and a space or line
  // break anywhere causes refusal.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.ironshift", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/privacy", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"http:///no-host", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {" https://example.com", false},
      {"ftp://example.com", false},
  };
  UrlOpener opener(false);
  for (const auto& c : cases) {
    log::markRecord();
    EXPECT_EQ(opener.open(c.url), c.accepted) << c.url;
    if (!c.accepted) {
      EXPECT_TRUE(log::recordContains(std::string("refused to open \"") + c.url + "\": only http and https addresses are opened"))
          << c.url;
    }
  }
  // The three accepted addresses in the table; refused ones are not listed.
  EXPECT_EQ(opener.opened().size(), 3u);
  // A fresh mark, so the refusals logged above do not count in the check for silence.
  log::markRecord();
  // Returns false like a refusal, but without the log line.
  EXPECT_FALSE(opener.open(""));
  EXPECT_TRUE(log::recordSinceMark().empty()) << "an empty address does nothing";
}

TEST(AnalyticsTest, EventsGoToTheDataDirectoryTheLogAndTheRecord) {
  TempDir data;
  World world{WorldOptions{}};
  installServices(world, false, data.path);
  Services& s = *world.system<Services>();
  scenario::Extensions ext;
  addServicesScenarioCommands(ext);
  log::markRecord();
  s.progressionEvent(ProgressionStatus::Start, "Classic_ModeLevel No5 Start");
  s.progressionEvent(ProgressionStatus::Complete, "Level 5 Won");
  s.progressionEvent(ProgressionStatus::Fail, "odd \"name\"\nwith a newline");
  EXPECT_TRUE(log::recordContains("analytics: Start Classic_ModeLevel No5 Start"));
  EXPECT_TRUE(log::recordContains("analytics: Complete Level 5 Won"));

  // The services are still running when the file is read, so each event must reach the disk
  // without waiting for shutdown.
  std::ifstream in(data.path / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  // Splits at line breaks and parses each piece alone. The break inside the third name therefore
  // has to be written as an escape, or that event would fall into two broken lines.
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(lines.size(), 3u) << "one line per event, whatever the name holds";
  EXPECT_EQ(lines[0]["status"], "Start");
  EXPECT_EQ(lines[1]["name"], "Level 5 Won");
  EXPECT_EQ(lines[2]["status"], "Fail");
  EXPECT_EQ(lines[2]["name"], "odd \"name\"\nwith a newline");

  const auto* rec = ext.record("analytics");
  EXPECT_TRUE(rec->query(world, "Level 5 Won"));
  EXPECT_FALSE(rec->query(world, "Level 5 Lost"));
  // After the mark, queries count only later events, so a name found a moment ago is no longer
  // found.
  rec->mark(world);
  EXPECT_FALSE(rec->query(world, "Level 5 Won"));
}

TEST(ServicesScenarioTest, BuiltInsForConnectionQualityAndQuitAndTheAdsCommand) {
  using scenario::CommandContext;
  scenario::RefResolver refs;
  World world{WorldOptions{}};
  installServices(world);
  Services& s = *world.system<Services>();
  scenario::Extensions ext;
  addServicesScenarioCommands(ext);
  ext.builtIn("Internet.reachable")->set(world, Value(false));
  EXPECT_FALSE(s.ads().internetReachable());
  ext.builtIn("Quality.level")->set(world, Value(4));
  EXPECT_EQ(s.quality().level(), 4);
  EXPECT_EQ(ext.builtIn("Quality.level")->get(world).as<int>(), 4);
  // A script gets an error for a level out of range, whereas setLevel() called from code brings -3
  // up to 0, as checked further down.
  EXPECT_THROW(ext.builtIn("Quality.level")->set(world, Value(9)), scenario::ScriptError);
  // The number 1 is not taken for true; the built-in wants a real boolean.
  EXPECT_THROW(ext.builtIn("Internet.reachable")->set(world, Value(1)), scenario::ScriptError);
  EXPECT_FALSE(ext.builtIn("Application.quitRequested")->get(world).as<bool>());
  // Here quit() just records the request, which the built-in then reports, and the test goes on.
  s.quit();
  EXPECT_TRUE(ext.builtIn("Application.quitRequested")->get(world).as<bool>());
  CommandContext ctx{world, refs, "test.scenario", 3};
  (*ext.command("ads"))(ctx, R"({"showSeconds": 7, "units": {"x": {"fill": false}}})");
  EXPECT_EQ(s.ads().settings().showSeconds, 7);
  EXPECT_EQ(s.ads().settings().unit("x").fillRate, 0);
  EXPECT_FALSE(s.ads().internetReachable()) << "the connection set before stays unless the settings name it";
  // The check is given only the text and no world, so a script's settings can be tested without
  // applying them.
  EXPECT_THROW((*ext.commandCheck("ads"))(R"({"showSeconds": "long"})"), scenario::ScriptError);
  EXPECT_THROW((*ext.commandCheck("ads"))("not json"), scenario::ScriptError);
  s.quality().setLevel(-3);
  EXPECT_EQ(s.quality().level(), 0);
  log::markRecord();
  Toast::show("Loading Game with less coverage ", true);
  // The trailing space is part of the text and has to be kept.
  EXPECT_TRUE(log::recordContains("Loading Game with less coverage ")) << "a toast is its text, exactly";
}

}  // namespace
}  // namespace engine::test
