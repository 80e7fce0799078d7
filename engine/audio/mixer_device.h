#pragma once
// The process's one SDL_mixer device, shared by the audio system and the clips it decoded.
// Headless runs (and windowed runs without a sound card) open SDL's dummy driver: nothing
// reaches a speaker, and clips are timed from their files (decoded only when that cannot be).

#include <memory>

namespace engine {

class MixerDevice {
 public:
  // The open device; the first caller decides between the real and the dummy driver. With
  // `wantReal` a failure to open a sound card falls back to the dummy with one warning.
  static std::shared_ptr<MixerDevice> acquire(bool wantReal);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // Sound reaches a speaker.
  bool audible() const { return audible_; }
  // Clips can be decoded (false only when even the dummy driver failed).
  bool open() const { return open_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Bytes per second of decoded sound.
  double bytesPerSecond() const { return static_cast<double>(frequency_) * channels_ * 2; }

 private:
  MixerDevice() = default;
  bool openDriver(bool real);
  bool audible_ = false;
  bool open_ = false;
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace engine
