/*
 * Checks clips, sources, the listener and the audio system by running 1/60 s frames and reading
 * the state they leave, such as isPlaying, heardVolume or the record of played sounds. Most
 * expected frame counts come from the real lengths of the content's sound files, so changing such
 * a file can break a test. Heard volume and pan are read after a frame has run, because a moved
 * object or a switched listener shows up there. Master volume is set through static functions of
 * AudioListener, not through a source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "audio/install.h"
#include "audio/scenario_commands.h"
#include "audio/sound_listener.h"
#include "core/world.h"
#include "log/log.h"
#include "scenario/extensions.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "scene/transform.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AudioTest : ::testing::Test {
  World world{WorldOptions{IRONSHIFT_CONTENT_DIR}};
  AudioSystem* audio = nullptr;
  void SetUp() override {
    // The audio system has to be installed before it is looked up on the next line; the pointer
    // kept there does not own it.
    installAudio(world);
    audio = world.system<AudioSystem>();
  }
  std::shared_ptr<AudioClip> clip(const std::string& path) { return world.assets().load<AudioClip>(path); }
  AudioSource& source(const std::string& name, const std::string& clipPath = "") {
    Object& o = world.createObject(name);
    auto& s = o.addComponent<AudioSource>();
    // Turned off so that a test decides itself when the sound starts; an empty clipPath leaves the
    // source without a clip.
    s.playOnAwake = false;
    if (!clipPath.empty()) s.clip = clip(clipPath);
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
};

TEST_F(AudioTest, ClipsAreNamedByTheirFileAndKnowTheirLength) {
  struct Case {
    const char* path;
    const char* name;
    double seconds;
  };
  // The name drops both folders and extension: "sounds/voice/level_complete.ogg" becomes
  // "level_complete".
  for (Case c : {Case{"sounds/coin.ogg", "coin", 0.35}, Case{"sounds/explosion.ogg", "explosion", 1.3},
                 Case{"sounds/voice/level_complete.ogg", "level_complete", 1.456}, Case{"sounds/music/theme_loop.ogg", "theme_loop", 8.0}}) {
    auto k = clip(c.path);
    EXPECT_EQ(k->name(), c.name);
    EXPECT_NEAR(k->duration(), c.seconds, 0.01) << c.path;
  }
}

TEST(AudioClipTest, MissingOrBrokenFilesAreErrorsNamingThem) {
  // The process id in the folder name keeps runs going on at the same time from sharing files.
  const auto dir = std::filesystem::temp_directory_path() / ("ironshift-audio-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sounds");
  // The right opening tag followed by plain text, so the extension and first bytes look valid and
  // the failure has to come from reading further. The temporary stream closes at the end of the
  // statement, so the file is complete before it is loaded.
  std::ofstream(dir / "sounds" / "broken.wav") << "RIFF but not really a sound";
  std::ofstream(dir / "sounds" / "broken.ogg") << "OggS but not really a sound";
  World world{WorldOptions{dir}};
  installAudio(world);
  for (const char* p : {"sounds/broken.wav", "sounds/broken.ogg", "sounds/absent.ogg"}) {
    EXPECT_THAT([&] { world.assets().load<AudioClip>(p); }, testing::ThrowsMessage<Error>(testing::HasSubstr(p)));
  }
  std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, MasterVolumeScalesEverySourceThatDoesNotIgnoreIt) {
  AudioSource& music = source("Music");
  AudioSource& sfx = source("Sfx");
  AudioSource& menu = source("Menu");
  music.volume = sfx.volume = menu.volume = 0.5f;
  menu.ignoreListenerVolume = true;
  struct Case {
    float master, music, menu;
  };
  // The master is held between 0 and 1 before it multiplies the source's 0.5: a master of 3 gives
  // 0.5 and -1 gives 0. Menu keeps its 0.5 throughout.
  for (Case c : {Case{1, 0.5f, 0.5f}, Case{0.5f, 0.25f, 0.5f}, Case{0, 0, 0.5f}, Case{3, 0.5f, 0.5f}, Case{-1, 0, 0.5f}}) {
    AudioListener::setVolume(c.master);
    EXPECT_FLOAT_EQ(music.effectiveVolume(), c.music) << "master " << c.master;
    EXPECT_FLOAT_EQ(sfx.effectiveVolume(), c.music) << "master " << c.master;
    EXPECT_FLOAT_EQ(menu.effectiveVolume(), c.menu) << "master " << c.master;
  }
  // With the master back at 1, the 0 checked below can come from mute alone.
  AudioListener::setVolume(1);
  menu.mute = true;
  EXPECT_EQ(menu.effectiveVolume(), 0) << "mute wins even over ignoring the master";
  // Played with no clip set; the source must still be able to play once it gets one.
  menu.Play();
  menu.clip = clip("sounds/click.ogg");
  menu.Play();
  EXPECT_TRUE(menu.isPlaying()) << "a muted source still plays";
}

TEST_F(AudioTest, PlayingLastsTheClipsRealLengthWhateverTheTimeScale) {
  AudioSource& s = source("Coin", "sounds/coin.ogg");  // 0.35 s
  world.time().timeScale = 0;                           // sound runs on real time
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  frames(20);  // 0.333 s
  EXPECT_TRUE(s.isPlaying());
  frames(2);   // 0.367 s
  EXPECT_FALSE(s.isPlaying());

  s.pitch = 2;  // twice as fast: half as long
  s.Play();
  // At double pitch the 0.35 s clip lasts 0.175 s, and 11 frames are 0.183 s.
  frames(11);
  EXPECT_FALSE(s.isPlaying());

  s.pitch = 1;
  s.loop = true;
  s.Play();
  // Two seconds, more than five times the clip's length.
  frames(120);
  EXPECT_TRUE(s.isPlaying()) << "a looping clip plays until stopped";
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, APausedApplicationHoldsEverySoundWhereItWas) {
  AudioSource& s = source("Coin", "sounds/coin.ogg");  // 0.35 s
  s.Play();
  frames(12);  // 0.2 s played
  world.time().applicationPaused = true;
  // A full second, far beyond the 0.15 s that was left to play.
  frames(60);
  EXPECT_TRUE(audio->paused());
  EXPECT_TRUE(s.isPlaying()) << "held, not finished, while covered";
  AudioSource& later = source("Click", "sounds/coin.ogg");
  later.Play();  // started while paused: it waits too
  world.time().applicationPaused = false;
  frames(8);  // 0.33 s into the first, 0.12 s into the second
  EXPECT_FALSE(audio->paused());
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(later.isPlaying());
  // Now 23 unpaused frames, 0.383 s, for the first sound, but just 11, 0.183 s, for the second.
  frames(3);
  EXPECT_FALSE(s.isPlaying()) << "it ends its remaining 0.15 s after the pause";
  EXPECT_TRUE(later.isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithIt) {
  AudioSource& s = source("Robot", "sounds/explosion.ogg");
  s.Play();
  s.PlayOneShot(clip("sounds/laser.ogg"), 0.5f);
  frames(30);  // the explosion is still going, the laser is done
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot(clip("sounds/voice/great.ogg"));
  s.Play();  // restarts the explosion; the one-shot goes on
  s.Stop();
  EXPECT_FALSE(s.isPlaying()) << "stop ends the one-shots too";
  std::vector<std::string> names;
  for (const auto& r : audio->played()) names.push_back(r.clip);
  // Play and PlayOneShot go into one record in the order of the calls; the restart adds the second
  // "explosion", and stopping removes nothing.
  EXPECT_EQ(names, (std::vector<std::string>{"explosion", "laser", "great", "explosion"}));
  EXPECT_TRUE(audio->wasPlayed("sounds/voice/great.ogg"));
}

TEST_F(AudioTest, PlayOnAwakeAndDeactivation) {
  // Siren leaves out playOnAwake and is playing as soon as the scene is loaded, with no frame run,
  // so the default is on.
  world.scenes().loadFromText("level", R"({"objects": [
    {"name": "Siren", "components": [{"type": "AudioSource", "clip": "sounds/alarm.ogg", "loop": true}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "sounds/alarm.ogg", "playOnAwake": false}]}]})");
  auto* siren = world.find("/Siren")->getComponent<AudioSource>();
  EXPECT_TRUE(siren->isPlaying());
  EXPECT_FALSE(world.find("/Quiet")->getComponent<AudioSource>()->isPlaying());
  world.find("/Siren")->setActive(false);
  EXPECT_FALSE(siren->isPlaying());
  world.find("/Siren")->setActive(true);
  EXPECT_TRUE(siren->isPlaying()) << "enabled again, it plays again";
  // A copy does not inherit a playing voice, and copying the read-only field is no error.
  log::markRecord();
  Object& copy = world.instantiate(*world.find("/Quiet"), {}, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(copy.getComponent<AudioSource>()->isPlaying());
  // The message is built only when the check fails, that is when the record has an entry, so
  // front() is not called on an empty list.
  EXPECT_TRUE(log::recordSinceMark().empty()) << log::recordSinceMark().front();
  std::string err;
  // Writing the read-only field is reported by a false return and not by an exception, and the
  // siren goes on playing.
  EXPECT_FALSE(siren->type().field("isPlaying")->set(*siren, Value(false), err));
  EXPECT_TRUE(siren->type().field("isPlaying")->get(*siren).as<bool>());
}

TEST_F(AudioTest, ScenarioSoundRecordAndMasterVolume) {
  scenario::Extensions ext;
  addAudioScenarioCommands(ext);
  const auto* sound = ext.record("sound");
  ASSERT_NE(sound, nullptr);
  source("A", "sounds/punch.ogg").Play();
  EXPECT_TRUE(sound->query(world, "punch"));
  EXPECT_FALSE(sound->query(world, "kick"));
  sound->mark(world);
  EXPECT_FALSE(sound->query(world, "punch")) << "the record starts again at each load";

  const auto* master = ext.builtIn("Audio.masterVolume");
  master->set(world, Value(0.25f));
  EXPECT_FLOAT_EQ(master->get(world).as<float>(), 0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  // A script's value outside 0 to 1 is refused with an error, unlike AudioListener::setVolume,
  // which limits it. A value that is not a number is refused as well.
  EXPECT_THROW(master->set(world, Value(2)), scenario::ScriptError);
  EXPECT_THROW(master->set(world, Value("loud")), scenario::ScriptError);
}

TEST_F(AudioTest, PlacedSourcesAreHeardFromTheLastEnabledListener) {
  Object& ears = world.createObject("Camera");
  ears.addComponent<SoundListener>();
  AudioSource& engine = source("Engine", "sounds/explosion.ogg");
  engine.loop = true;
  engine.spatialBlend = 1;
  engine.minDistance = 4;
  engine.maxDistance = 36;
  // Volume falls in a straight line from minDistance to maxDistance: at 20 it is (36 - 20) / (36 -
  // 4) = 0.5. The listener is not turned yet, so +x is to its right and the pan is 1.
  engine.transform().setPosition({20, 0, 0});
  AudioSource& click = source("Click", "sounds/explosion.ogg");
  click.transform().setPosition({500, 0, 0});
  engine.Play();
  click.Play();
  frames(1);
  EXPECT_NEAR(engine.heardVolume(), 0.5f, 1e-4f) << "halfway out, to the right";
  EXPECT_NEAR(engine.heardPan(), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(click.heardVolume(), 1.0f) << "a flat source is heard wherever it is";

  ears.transform().setRotation(eulerToQuat({0, 90, 0}));  // now facing the engine
  frames(1);
  EXPECT_NEAR(engine.heardPan(), 0.0f, 1e-4f);

  // The distance of 40 is past maxDistance, so the source is silent but still plays.
  engine.transform().setPosition({0, 0, 40});  // now behind the far edge, on the left
  frames(1);
  EXPECT_TRUE(engine.isPlaying());
  EXPECT_FLOAT_EQ(engine.heardVolume(), 0.0f);

  // A second listener takes over while enabled; without any, every sound is flat.
  Object& other = world.createObject("Other");
  other.addComponent<SoundListener>();
  // Two units from the engine, inside minDistance, so full volume shows that this listener is the
  // one in use.
  other.transform().setPosition({0, 0, 38});
  frames(1);
  EXPECT_FLOAT_EQ(engine.heardVolume(), 1.0f);
  other.setActive(false);
  frames(1);
  EXPECT_FLOAT_EQ(engine.heardVolume(), 0.0f) << "back to the first listener";
  ears.setActive(false);
  frames(1);
  EXPECT_FLOAT_EQ(engine.heardVolume(), 1.0f);
  EXPECT_FLOAT_EQ(engine.heardPan(), 0.0f);
  engine.Stop();
  EXPECT_FLOAT_EQ(engine.heardVolume(), 0.0f) << "a stopped source is not heard";
}

TEST_F(AudioTest, MusicStepsBackWhileAVoiceSpeaks) {
  AudioSource& music = source("Music", "sounds/music/theme_loop.ogg");
  music.loop = true;
  music.volume = 0.5f;
  music.role = SoundRole::Music;
  AudioSource& voice = source("Voice", "sounds/voice/great.ogg");
  voice.role = SoundRole::Voice;
  music.Play();
  frames(2);
  EXPECT_FLOAT_EQ(music.heardVolume(), 0.5f);

  voice.mute = true;  // a muted voice says nothing, so the music stays
  voice.Play();
  frames(30);
  EXPECT_FLOAT_EQ(audio->musicLevel(), 1.0f);

  voice.mute = false;
  // Started again with mute off, so the voice has its full length for the checks below.
  voice.Play();
  frames(2);
  EXPECT_GT(audio->musicLevel(), AudioSystem::kDuckedMusic) << "it steps down, not at once";
  EXPECT_LT(audio->musicLevel(), 1.0f);
  // The cast cuts off a partial frame, and the one added makes sure that the whole step down has
  // passed.
  frames(static_cast<int>(AudioSystem::kDuckSeconds * 60) + 1);
  EXPECT_FLOAT_EQ(music.heardVolume(), 0.5f * AudioSystem::kDuckedMusic);
  EXPECT_FLOAT_EQ(voice.heardVolume(), 1.0f) << "the voice itself is not lowered";
  // The voice has to outlast the step down; had it ended already, the wait below would not show
  // the music coming back from its lowered level.
  ASSERT_TRUE(voice.isPlaying());

  while (voice.isPlaying()) frames(1);
  frames(static_cast<int>(AudioSystem::kDuckSeconds * 60) + 2);
  EXPECT_FLOAT_EQ(music.heardVolume(), 0.5f) << "back up once the voice has ended";
}

}  // namespace
}  // namespace engine::test
