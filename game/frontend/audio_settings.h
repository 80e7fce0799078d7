#pragma once
// The settings and audio components of the menus (and of some in-level screens): the master
// sound toggle, the music volume slider and the sources that follow it, the graphics quality,
// click sounds, and the sources that ignore the master volume.

#include <string>
#include <vector>

#include "core/handle.h"
#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/slider.h"

namespace ironshift {

class playerPreferenceManagerScript;

using ObjectRef = engine::Handle<engine::Object>;

// The master sound toggle with its two icons.
class AudioOnOff : public engine::Component {
 public:
  ObjectRef soundOn, soundOff;
  bool muted = false;

  void SoundMethod();
  void onFirstFrame() override;

  static void reflect(engine::Reflector<AudioOnOff>& r) {
    r.field("soundOn", &AudioOnOff::soundOn).field("soundOff", &AudioOnOff::soundOff).field("muted", &AudioOnOff::muted);
    r.op("SoundMethod", &AudioOnOff::SoundMethod);
  }
};

// The settings screen's music slider: stores the volume and applies it to its sources.
class menuSettingManagerScript : public engine::Component {
 public:
  ObjectRef musicSlider;
  std::vector<ObjectRef> audioSourcesUsed;
  ObjectRef preferenceManager;
  engine::Handle<playerPreferenceManagerScript> pPms;

  void SetmusicValue();
  void SetvolumeOfAudioSources(float vol);
  void onFirstFrame() override;

  static void reflect(engine::Reflector<menuSettingManagerScript>& r);
};

// Keeps a music source at a slider's value.
class Music_Controller : public engine::Component {
 public:
  engine::Handle<engine::Slider> volume;
  SourceRef music;

  void onFrame() override;

  static void reflect(engine::Reflector<Music_Controller>& r) {
    r.field("volume", &Music_Controller::volume).field("music", &Music_Controller::music);
  }
};

// Sets its own source to the stored music volume when it wakes.
class musicVolumeAdjustScript : public engine::Component {
 public:
  ObjectRef playerPreference;

  void onWake() override;

  static void reflect(engine::Reflector<musicVolumeAdjustScript>& r) {
    r.field("playerPreference", &musicVolumeAdjustScript::playerPreference);
  }
};

class QualitySetting : public engine::Component {
 public:
  ClipRef click;
  SourceRef src;

  void SetQuality(int qualityindex);
  // The button of the level in use takes the group's highlight (a level kept from an earlier
  // run shows as chosen).
  void onFirstFrame() override;

  static void reflect(engine::Reflector<QualitySetting>& r) {
    r.field("click", &QualitySetting::click).field("src", &QualitySetting::src);
    r.op("SetQuality", &QualitySetting::SetQuality);
  }
};

// Plays its own source on waking, only while "SFXPlayerActive" is 1.
class SfxCheck : public engine::Component {
 public:
  void onWake() override;
  static void reflect(engine::Reflector<SfxCheck>&) {}
};

class soundclick : public engine::Component {
 public:
  SourceRef source;
  ClipRef click;

  void PlaySound();

  static void reflect(engine::Reflector<soundclick>& r) {
    r.field("source", &soundclick::source).field("click", &soundclick::click);
    r.op("PlaySound", &soundclick::PlaySound);
  }
};

class playsound : public engine::Component {
 public:
  ClipRef ClickSound;

  void Soundplay();

  static void reflect(engine::Reflector<playsound>& r) {
    r.field("ClickSound", &playsound::ClickSound);
    r.op("Soundplay", &playsound::Soundplay);
  }
};

// The source on its first child keeps playing at its own volume when the game is muted.
class OverRideAudioListener : public engine::Component {
 public:
  void onWake() override;
  static void reflect(engine::Reflector<OverRideAudioListener>&) {}
};

class IgnoreAudioListener : public engine::Component {
 public:
  std::vector<SourceRef> ignorelistner;

  void onFirstFrame() override;

  static void reflect(engine::Reflector<IgnoreAudioListener>& r) {
    r.field("ignorelistner", &IgnoreAudioListener::ignorelistner);
  }
};

}  // namespace ironshift
