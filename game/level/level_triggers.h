#pragma once
// Marks power unlocks in the preference store by the saved classic level, tells the player at
// which level a locked power opens, plays voice-overs shortly after kills and offers three
// time-scale buttons.

#include <vector>

#include "core/handle.h"
#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/text.h"

namespace ironshift {

class LevelTriggers : public engine::Component {
 public:
  // Lock overlays: 0 fire ball punch, 1 stomp, 2 laser, 3 kick, 4 dragon, 5 car.
  static constexpr size_t kPowerCount = 6;

  // The triggers of the scene that woke last.
  static engine::Handle<LevelTriggers> Instance;
  int level = 0;
  std::vector<engine::Handle<engine::Object>> powers;
  SourceRef voiceAudiosource;
  std::vector<ClipRef> RobotvoiceoverSOunds;
  engine::Handle<engine::Object> unlockinfobtn;
  engine::Handle<engine::Text> unlockinfobtntext;

  // Writes the markers reached at this level and hides the overlays of reached powers.
  void RobotPower();
  // Shows when the power of message `num` unlocks.
  void UnlockBtn(int num);
  // A voice-over 0.6 s later.
  void playsound();
  void VoiceOverSOunds();
  void Stoptime();
  void LevelFailed();
  void CancelVideo();

  void onWake() override;
  void onFirstFrame() override;

  static void reflect(engine::Reflector<LevelTriggers>& r);
};

}  // namespace ironshift
