/*
 * Turns the saved level index into lasting power markers and into the state of the lock overlays.
 * Waking reads the level, and the first frame runs RobotPower and then hides the overlays, leaving
 * the markers in the preference store. The remaining methods are operations called by name: the
 * unlock hint, the delayed voice-over and the time-scale buttons.
 */
#include "level/level_triggers.h"

#include <string_view>

#include "core/world.h"
#include "level/scene_helpers.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<LevelTriggers> LevelTriggers::Instance;

namespace {

// Each marker, the overlay it hides and the level index that writes it.
struct PowerMarker {
  std::string_view key;
  size_t overlay;
  int level;
};
// Level indexes count from 0, so index 3 here is the "level 4" of the unlock message.
constexpr PowerMarker kCarMarker{keys::kCar, 5, 3};
constexpr PowerMarker kJetMarker{keys::kJet, 4, 7};
// In the order the markers are tested after every overlay is shown.
constexpr PowerMarker kTested[] = {kCarMarker, kJetMarker, {keys::kFireBallPunch, 0, 5},
                                   {keys::kStomp, 1, 6},  {keys::kLaser, 2, 8},  {keys::kKick, 3, 9}};

// Ordered by message number, not by overlay: the car comes before the dragon here, while overlay 4
// is the dragon and 5 the car.
constexpr std::string_view kUnlockMessages[] = {
    "Fire Ball Punch Power will be Unlocked at level 6", "Stomp Power will be Unlocked at level 7",
    "Laser Power will be Unlocked at level 9",           "Kick Power will be Unlocked at level 10",
    "Car Transformation will be Unlocked at level 4",    "Dragon Transformation will be Unlocked at level 8"};

constexpr float kVoiceOverDelay = 0.6f;

}  // namespace

// The level must be read here, before onFirstFrame runs RobotPower, which compares it with each
// marker's level.
void LevelTriggers::onWake() {
  Instance = this;
  level = world().prefs().getInt(keys::kCurrentLevel, 0);
}

void LevelTriggers::onFirstFrame() {
  RobotPower();
  // Hides the overlays RobotPower left showing; a later call to RobotPower shows those of the
  // locked powers again.
  setActiveAll(powers, false);
}

void LevelTriggers::RobotPower() {
  auto& prefs = world().prefs();
  // The two transformations are marked before any overlay is shown.
  for (const PowerMarker& m : {kCarMarker, kJetMarker}) {
    if (level == m.level) {
      setActiveAt(powers, m.overlay, false);
      prefs.setInt(m.key, 1);
    }
  }
  // This also brings back an overlay hidden just above, but its marker is now 1, so the next loop
  // hides it again. At level 3 the car's overlay 5 goes off, on and off.
  setActiveAll(powers, true);
  for (const PowerMarker& m : kTested)
    if (prefs.getInt(m.key, 0) == 1) setActiveAt(powers, m.overlay, false);
  for (const PowerMarker& m : kTested) {
    // The car and jet markers were written in the first loop. The others are written only when the
    // level equals theirs, so level 6 marks the stomp and leaves the fire ball to its marker from
    // level 5.
    if (m.key == keys::kCar || m.key == keys::kJet || level != m.level) continue;
    prefs.setInt(m.key, 1);
    setActiveAt(powers, m.overlay, false);
  }
}

// Messages count from 1: `num` 1 is the fire ball punch and 6 the dragon. Any other number still
// shows the button but leaves its text as it was.
void LevelTriggers::UnlockBtn(int num) {
  setActive(unlockinfobtn, true);
  if (num >= 1 && num <= static_cast<int>(std::size(kUnlockMessages)))
    setText(unlockinfobtntext, std::string(kUnlockMessages[num - 1]));
}

// The name passed to invoke has to match the operation registered in reflect, spelling included.
void LevelTriggers::playsound() { invoke("VoiceOverSOunds", kVoiceOverDelay); }

void LevelTriggers::VoiceOverSOunds() {
  // With an empty list there is no index to draw, so nothing plays.
  if (RobotvoiceoverSOunds.empty()) return;
  const int i = world().random().range(0, static_cast<int>(RobotvoiceoverSOunds.size()));
  platform::playOnce(voiceAudiosource, RobotvoiceoverSOunds[static_cast<size_t>(i)]);
}

void LevelTriggers::Stoptime() { world().time().timeScale = 0; }

void LevelTriggers::LevelFailed() {
  platform::setListenerVolume(world(), 0);
  world().time().timeScale = 0;
}

void LevelTriggers::CancelVideo() { world().time().timeScale = 1; }

void LevelTriggers::reflect(engine::Reflector<LevelTriggers>& r) {
  r.field("level", &LevelTriggers::level)
      .field("powers", &LevelTriggers::powers)
      .field("voiceAudiosource", &LevelTriggers::voiceAudiosource)
      .field("RobotvoiceoverSOunds", &LevelTriggers::RobotvoiceoverSOunds)
      .field("unlockinfobtn", &LevelTriggers::unlockinfobtn)
      .field("unlockinfobtntext", &LevelTriggers::unlockinfobtntext);
  r.op("RobotPower", &LevelTriggers::RobotPower)
      .op("UnlockBtn", &LevelTriggers::UnlockBtn)
      .op("playsound", &LevelTriggers::playsound)
      .op("VoiceOverSOunds", &LevelTriggers::VoiceOverSOunds)
      .op("Stoptime", &LevelTriggers::Stoptime)
      .op("LevelFailed", &LevelTriggers::LevelFailed)
      .op("CancelVideo", &LevelTriggers::CancelVideo);
  r.singleton(&LevelTriggers::Instance);
}

}  // namespace ironshift
