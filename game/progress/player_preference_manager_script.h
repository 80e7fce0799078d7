#pragma once
// The wallet: golds and stored health packs in the preference store. Both setters add a
// signed amount; callers that spend check the balance first.

#include <string>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class playerPreferenceManagerScript : public engine::Component {
 public:
  // The first wallet to wake; later ones leave it.
  static engine::Handle<playerPreferenceManagerScript> instance;
  // The key the settings screens keep the music volume under.
  std::string MusicSensitivity = "MusicSensitivity";

  // The stored golds.
  int GetTotalGolds() const;
  // Adds `a` (negative spends) to the stored golds.
  void SetTotalGolds(int a);
  // The stored health packs.
  int GettotalHealth() const;
  // Adds `a` to the stored health packs.
  void SettotalHealth(int a);

  void onWake() override;

  static void reflect(engine::Reflector<playerPreferenceManagerScript>& r);
};

}  // namespace ironshift
