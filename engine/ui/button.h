#pragma once
// A push button: a click (press and let go over it) runs its onClick bindings and listeners
// while it is interactable. An uninteractable button swallows the click; so does whatever
// widget covers it. Its image (on the same object) is tinted by its state, and while held it is
// drawn a little smaller about its centre, label and all (its touch area stays the same).

#include <glm/vec4.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/pointer.h"
#include "ui/ui_event.h"

namespace engine {

class AudioSource;

class Button : public Component, public PointerTarget {
 public:
  bool interactable = true;
  UiEvent onClick;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.92f;  // its drawn size while held
  // Clicks (the shared press sound) as a finger presses it; off where the scene plays its own.
  bool pressSound = true;

  // Whether a finger is holding it down now.
  bool pressed() const { return pressedBy_ != kNone; }
  // The tint its image is drawn with.
  glm::vec4 tint() const;
  // Clicks it as a pointer would, but without hit testing (code and tools): runs onClick only
  // when it is interactable and active.
  void Click();

  void onWake() override;
  void onDisable() override { pressedBy_ = kNone; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;

  static void reflect(Reflector<Button>& r) {
    r.field("interactable", &Button::interactable);
    r.field("onClick", &Button::onClick);
    r.field("normalColor", &Button::normalColor);
    r.field("pressedColor", &Button::pressedColor);
    r.field("disabledColor", &Button::disabledColor);
    r.field("pressedScale", &Button::pressedScale);
    r.field("pressSound", &Button::pressSound);
    r.op("Click", &Button::Click);
  }

 private:
  static constexpr int kNone = -1000;
  int pressedBy_ = kNone;
  Handle<AudioSource> pressVoice_;
};

}  // namespace engine
