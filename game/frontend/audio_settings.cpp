/*
 * Links the sound and quality controls of the menus to the preference store, the listener volume
 * and single audio sources. The music volume goes from the slider into the store and out to the
 * listed sources, and musicVolumeAdjustScript reads it back for its own source on waking. The mute
 * toggle works apart from this, on the listener volume, and is not stored. Sources flagged to
 * ignore the listener volume stay outside the mute.
 */
#include "frontend/audio_settings.h"

#include <span>

#include "core/world.h"
#include "frontend/menu_platform.h"
#include "level/scene_helpers.h"
#include "log/log.h"
#include "progress/player_preference_manager_script.h"
#include "progress/progress_keys.h"
#include "services/services.h"
#include "store/preference_store.h"

namespace ironshift {

namespace {
// The key of the music volume as the wallet/settings component names it.
std::string musicKey(const engine::Handle<engine::Object>& holder) {
  // An unset holder, or one without the component, falls back to the fixed key. Writer and readers
  // must arrive at the same key, or a volume stored by the slider is not found again.
  if (holder)
    if (auto* p = holder->getComponent<playerPreferenceManagerScript>()) return p->MusicSensitivity;
  return std::string(keys::kMusicSensitivity);
}
}  // namespace

void AudioOnOff::onFirstFrame() {
  muted = false;
  setActive(soundOff, false);
}

// `muted` holds the state before the press, so the muted branch is the one that turns sound back
// on. The stored music volume is left alone.
void AudioOnOff::SoundMethod() {
  if (muted) {
    setActive(soundOn, true);
    setActive(soundOff, false);
    platform::setListenerVolume(world(), 1);
    muted = false;
  } else {
    setActive(soundOff, true);
    setActive(soundOn, false);
    platform::setListenerVolume(world(), 0);
    muted = true;
  }
}

void menuSettingManagerScript::onFirstFrame() {
  if (preferenceManager) pPms = preferenceManager->getComponent<playerPreferenceManagerScript>();
  const float stored = world().prefs().getFloat(musicKey(preferenceManager), 0.0f);
  // Set without notifying, so showing the stored value does not run the slider's listeners and
  // write it back.
  if (musicSlider)
    if (auto* s = musicSlider->getComponent<engine::Slider>()) s->setValueWithoutNotify(stored);
  SetvolumeOfAudioSources(stored);
}

void menuSettingManagerScript::SetmusicValue() {
  if (!musicSlider) return;
  auto* s = musicSlider->getComponent<engine::Slider>();
  if (!s) return;
  const float value = s->value();
  world().prefs().setFloat(musicKey(preferenceManager), value);
  SetvolumeOfAudioSources(value);
}

void menuSettingManagerScript::SetvolumeOfAudioSources(float vol) {
  for (const auto& o : audioSourcesUsed)
    if (o)
      if (auto source = platform::sourceOn(*o)) source->volume = vol;
}

void menuSettingManagerScript::reflect(engine::Reflector<menuSettingManagerScript>& r) {
  r.field("musicSlider", &menuSettingManagerScript::musicSlider)
      .field("audioSourcesUsed", &menuSettingManagerScript::audioSourcesUsed)
      .field("preferenceManager", &menuSettingManagerScript::preferenceManager)
      .field("pPms", &menuSettingManagerScript::pPms);
  r.op("SetmusicValue", &menuSettingManagerScript::SetmusicValue)
      .op("SetvolumeOfAudioSources", &menuSettingManagerScript::SetvolumeOfAudioSources);
}

// Runs every frame, so a volume set on this source elsewhere lasts only until the next frame.
// Nothing is stored.
void Music_Controller::onFrame() {
  if (volume && music) music->volume = volume->value();
}

void musicVolumeAdjustScript::onWake() {
  if (auto source = platform::sourceOn(object())) source->volume = world().prefs().getFloat(musicKey(playerPreference), 0.0f);
}

void QualitySetting::SetQuality(int qualityindex) {
  platform::playOnce(src, click);
  if (auto* services = world().system<engine::Services>()) services->quality().setLevel(qualityindex);
}

void QualitySetting::onFirstFrame() {
  auto* services = world().system<engine::Services>();
  if (!services) return;
  // The buttons' group on this object answers by name; a level without a button (Ultra, set
  // from elsewhere) leaves none lit.
  const engine::Value level(services->quality().level());
  // The group gathers its buttons on waking, so the message has to come after that. The level
  // number is used as the button's index, so the buttons must stand in the order of the quality
  // levels.
  object().sendMessage("OnButtonClicked", std::span<const engine::Value>(&level, 1));
}

void SfxCheck::onWake() {
  if (world().prefs().getInt(keys::kSfxPlayerActive, 0) == 1) platform::playFromStart(object());
}

void soundclick::PlaySound() {
  engine::log::info("sound");
  platform::playOnce(source, click);
}

void playsound::Soundplay() { menu::playClick(*this, ClickSound); }

void OverRideAudioListener::onWake() {
  if (engine::Object* first = object().child(0))
    if (auto source = platform::sourceOn(*first)) source->ignoreListenerVolume = true;
}

void IgnoreAudioListener::onFirstFrame() {
  for (const auto& s : ignorelistner)
    if (s) s->ignoreListenerVolume = true;
}

}  // namespace ironshift
