#pragma once
// An engine concern that takes part in the frame (physics, navigation, animation, audio,
// input, drawing). Each hook is optional; the frame calls them in the order systems were added.

namespace engine {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Step 1, after time advanced: read devices, roll "just pressed" state.
  virtual void beginFrame() {}
  // Step 3, once per physics step after the components' physics-step calls: simulate one
  // fixed step and deliver contacts.
  virtual void physicsStep(float /*step*/) {}
  // Step 7: advance by the game's frame time (animators fire their events here).
  virtual void animate(float /*dt*/) {}
  // Step 9.
  virtual void draw() {}
  // After a new scene's objects have woken (navigation meshes build here).
  virtual void sceneActivated() {}
};

}  // namespace engine
