#include "audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "log/log.h"

namespace engine {

namespace {
std::weak_ptr<MixerDevice>& shared() {
  static std::weak_ptr<MixerDevice> device;
  return device;
}
}  // namespace

bool MixerDevice::openDriver(bool real) {
  if (!real) SDL_SetHint("SDL_AUDIODRIVER", "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG);
  // Mono 22 kHz content; the dummy needs no more, a speaker gets the usual rate. The dummy's
  // thread sleeps a buffer's length at a time and closing waits for it: a short buffer keeps
  // a headless run's exit from waiting up to 46 ms on it (nothing is ever mixed there).
  if (Mix_OpenAudio(real ? 44100 : 22050, AUDIO_S16SYS, 2, real ? 1024 : 256) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  Mix_AllocateChannels(32);
  open_ = true;
  audible_ = real;
  return true;
}

std::shared_ptr<MixerDevice> MixerDevice::acquire(bool wantReal) {
  if (auto d = shared().lock()) return d;
  std::shared_ptr<MixerDevice> d(new MixerDevice());
  if (wantReal && !d->openDriver(true))
    log::warning("audio: no sound device could be opened ({}); the game plays silently", SDL_GetError());
  if (!d->open_ && !d->openDriver(false))
    log::error("audio: SDL_mixer could not start even without a device ({}); sounds cannot be loaded", Mix_GetError());
  shared() = d;
  return d;
}

MixerDevice::~MixerDevice() {
  if (!open_) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
