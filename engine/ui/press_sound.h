#pragma once
// The one click every button makes as a finger presses it.

#include <memory>
#include <string_view>

#include "core/handle.h"

namespace engine {

class AudioClip;
class AudioSource;
class Object;
class World;

// The shared click, under content/ (made by tools/generate_sounds.sh).
inline constexpr std::string_view kPressSound = "sounds/press.ogg";

class PressSound {
 public:
  explicit PressSound(World& world) : world_(world) {}

  // Plays the click, flat, from `at` through `voice`, a source the button keeps for it (made
  // on the first press, so it never takes over a source the scene put there). Silent where
  // the world has no audio; a missing clip is logged once.
  void play(Object& at, Handle<AudioSource>& voice);

 private:
  World& world_;
  std::shared_ptr<AudioClip> clip_;
  bool missing_ = false;
};

}  // namespace engine
