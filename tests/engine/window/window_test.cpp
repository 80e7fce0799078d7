// The window's options and flags, and the one clear error when there is no display. Runs
// without a display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "core/world.h"
#include "render/install.h"
#include "window/main_loop.h"
#include "window/window_cli.h"
#include "window/window_options.h"
#include "window/window_prefs.h"
#include "store/preference_store.h"

namespace engine {
namespace {

// The separator may be a small or a capital X. In the refused texts a side is absent, zero,
// negative, mixed with letters, followed by a third number or, at 99999, too large.
TEST(WindowOptionsTest, SizesParseOrAreRefusedNamingTheText) {
  EXPECT_EQ(parseWindowSize("1280x720"), glm::ivec2(1280, 720));
  EXPECT_EQ(parseWindowSize("640X480"), glm::ivec2(640, 480));
  for (const char* bad : {"1280", "x720", "1280x", "0x600", "-5x600", "12a0x720", "1280x720x3", "", "99999x10"}) {
    // The refused text must stand between double quotes in the message, so 12a0x720 has to be
    // named whole, not just the part that failed to parse.
    EXPECT_THAT([&] { parseWindowSize(bad); },
                testing::ThrowsMessage<Error>(testing::HasSubstr(std::string("\"") + bad + "\"")));
  }
}

// Every row starts from fresh options, so the columns a row's flags do not touch also pin the
// defaults: 1280x720, windowed, frame cap 0 and no screenshot.
TEST(WindowOptionsTest, FlagsSetTheOptions) {
  struct Case {
    const char* line;
    bool fullscreen;
    glm::ivec2 size;
    int fps;
    // -1 stands for no screenshot asked for. Zero cannot play that part, because "--screenshot 0
    // a.png" is a valid request.
    double shotAfter;
    const char* shotFile;
  };
  const Case cases[] = {
      {"", false, {1280, 720}, 0, -1, ""},
      {"--fullscreen", true, {1280, 720}, 0, -1, ""},
      {"--fullscreen --windowed", false, {1280, 720}, 0, -1, ""},
      {"--size 800x600 --fps-cap 30", false, {800, 600}, 30, -1, ""},
      {"--screenshot 2.5 shots/a.png", false, {1280, 720}, 0, 2.5, "shots/a.png"},
      {"--screenshot 0 a.png", false, {1280, 720}, 0, 0, "a.png"},
  };
  for (const Case& c : cases) {
    CLI::App app;
    WindowOptions o;
    addWindowFlags(app, o);
    // The false tells CLI11 that the line does not begin with a program name; with true, the first
    // flag would be taken for it.
    ASSERT_NO_THROW(app.parse(c.line, false)) << c.line;
    EXPECT_EQ(o.fullscreen, c.fullscreen) << c.line;
    EXPECT_EQ(o.size, c.size) << c.line;
    EXPECT_EQ(o.fpsCap, c.fps) << c.line;
    EXPECT_EQ(o.screenshotAfter, c.shotAfter) << c.line;
    EXPECT_EQ(o.screenshotFile.string(), c.shotFile) << c.line;
  }
}

TEST(WindowOptionsTest, BadFlagValuesAreRefusedWithTheFlagNamed) {
  const char* cases[] = {"--size 800", "--size 0x600", "--fps-cap -1", "--screenshot abc a.png",
                         "--screenshot -2 a.png", "--screenshot 1 a.jpg", "--screenshot 1"};
  for (const char* line : cases) {
    CLI::App app;
    WindowOptions o;
    addWindowFlags(app, o);
    try {
      app.parse(line, false);
      // Without this an accepted line would pass unnoticed, since the checks sit in the catch
      // block. It does not end the test, so the remaining lines are still tried.
      ADD_FAILURE() << "accepted " << line;
    } catch (const CLI::ParseError& e) {
      // The flag is the text before the first space: "--size 800" gives "--size".
      const std::string flag = std::string(line).substr(0, std::string(line).find(' '));
      EXPECT_NE(std::string(e.what()).find(flag), std::string::npos) << line << ": " << e.what();
    }
  }
}

// A run's flags against what the store held from earlier runs.
TEST(WindowChoicesTest, FlagsAreStoredAndTheStoreFillsWhatTheyLeaveOpen) {
  struct Case {
    const char* name;
    const char* stored;  // "key=value ..." before the run
    const char* line;
    bool fullscreen;
    glm::ivec2 size;
    bool gles;
    bool pauses;
    const char* storedAfter;  // the window keys after the run, sorted
  };
  // Only choices made by a flag are written back, so a first run without flags leaves the store as
  // it was. In the last row a width of -3 discards the good height of 768 too and the size falls
  // back to 1280x720, while the bad entries stay in the store untouched.
  const Case cases[] = {
      {"first run, no flags", "", "", false, {1280, 720}, false, true, ""},
      {"flags are remembered", "", "--fullscreen --size 800x600 --gles --no-pause-on-focus-loss", true, {800, 600}, true,
       false, "GraphicsES=1 PauseOnFocusLoss=0 WindowFullscreen=1 WindowHeight=600 WindowWidth=800"},
      {"the store fills an empty line", "WindowFullscreen=1 WindowWidth=1024 WindowHeight=768 GraphicsES=1", "", true,
       {1024, 768}, true, true, "GraphicsES=1 WindowFullscreen=1 WindowHeight=768 WindowWidth=1024"},
      {"a flag overrides and replaces the stored choice", "WindowFullscreen=1 GraphicsES=1", "--windowed --gl", false,
       {1280, 720}, false, true, "GraphicsES=0 WindowFullscreen=0"},
      {"stored nonsense is ignored", "WindowFullscreen=7 WindowWidth=-3 WindowHeight=768 PauseOnFocusLoss=2", "", false,
       {1280, 720}, false, true, "PauseOnFocusLoss=2 WindowFullscreen=7 WindowHeight=768 WindowWidth=-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto prefs = PreferenceStore::inMemory("/nonexistent");
    std::istringstream stored(c.stored);
    // Each word is cut at its equals sign: "WindowWidth=1024" stores 1024 under WindowWidth. A
    // value that is not a number would make std::stoi throw and fail the test.
    for (std::string kv; stored >> kv;) prefs->setInt(kv.substr(0, kv.find('=')), std::stoi(kv.substr(kv.find('=') + 1)));
    CLI::App app;
    WindowOptions o;
    addWindowFlags(app, o);
    ASSERT_NO_THROW(app.parse(c.line, false));
    // This has to follow the parse, and it needs the parser as well as the options: fullscreen is
    // false both after --windowed and after no flag at all, yet only the first may override a
    // stored 1.
    rememberWindowChoices(app, *prefs, o);
    EXPECT_EQ(o.fullscreen, c.fullscreen);
    EXPECT_EQ(o.size, c.size);
    EXPECT_EQ(o.gles, c.gles);
    EXPECT_EQ(o.pauseOnFocusLoss, c.pauses);
    std::string after;
    // The entries are joined in the order the store gives them and compared as one string, so an
    // extra key fails the row as surely as a wrong value.
    for (const PrefEntry& e : prefs->entries()) after += (after.empty() ? "" : " ") + e.key + "=" + e.value;
    EXPECT_EQ(after, c.storedAfter);
  }
}

TEST(WindowOpenTest, WithoutADisplayTheGameSaysSoAndPointsToHeadless) {
  // Only the X11 driver, and no display for it: what a server or a CI box without Xvfb has.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  // The environment belongs to the whole process, so these changes also hold for tests that run
  // later in the same process.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  World world{WorldOptions{}};
  installRender(world);
  WindowOptions o;
  testing::internal::CaptureStderr();
  const int status = runWindowed(world, o);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kNoWindowStatus);
  EXPECT_NE(err.find("cannot open the game window"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  // One newline means that the reason and the hint about --headless share a single line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one message: " << err;
}

// The world lacks installRender, and the message must name that as the cause rather than the
// display.
TEST(WindowOpenTest, AWorldWithoutTheRenderConcernIsRefusedBeforeAnyWindowOpens) {
  World world{WorldOptions{}};
  testing::internal::CaptureStderr();
  EXPECT_EQ(runWindowed(world, WindowOptions{}), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("render concern is not installed"), std::string::npos);
}

}  // namespace
}  // namespace engine
