/*
 * Declares the components that share one dragon body and pass control among themselves through
 * handles. DragonFlyController enables or disables the flight pair, ControlPanel publishes key
 * codes to its listeners, and HelicopterController subscribes to them and calls back into
 * DragonFlyController on landing. DragonControllerFire and DragonSound stand apart and only react
 * to calls by playing clips or switching the fire.
 */
#pragma once
// The dragon form: the kit walks it on the ground; in the air a lift-and-thrust flight model
// (HelicopterController, fed by its key panel ControlPanel) drives its body. DragonFlyController
// switches between the two, starts the fire attacks and plays the dragon's sounds.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {
class Animator;
class RigidBody;
class Text;
}  // namespace engine
namespace weapons {
class WeaponLauncher;
}

namespace ironshift {

// DragonFlyController and HelicopterController hold handles to each other, so one of them has to
// be declared ahead of its definition.
class HelicopterController;
class ControlPanel;

// The values double as indices into ControlPanel::keyCodes, so a new code needs its key name at
// the same position there.
enum class PressedKeyCode {
  SpeedUpPressed = 0,
  SpeedDownPressed = 1,
  ForwardPressed = 2,
  BackPressed = 3,
  LeftPressed = 4,
  RightPressed = 5,
  TurnLeftPressed = 6,
  TurnRightPressed = 7,
};

class DragonFlyController : public engine::Component {
 public:
  static constexpr float kAttackLayerTime = 1.5f;

  engine::Handle<engine::Animator> dragonanim;
  engine::Handle<engine::RigidBody> dragonrigidbody;
  // The walking side's components, disabled for as long as the dragon flies.
  engine::Handle<engine::Component> vinput, vcontroller;
  engine::Handle<HelicopterController> helicontroller;
  engine::Handle<ControlPanel> helicontrolpanel;
  engine::Handle<engine::Object> flyButton;
  // Objects shown only in flight; flyButton is their opposite and is hidden from take-off to
  // landing.
  std::vector<engine::Handle<engine::Object>> flycontrol;
  engine::Handle<weapons::WeaponLauncher> fire;
  // Exactly one of these two is meant to be visible: groundfire while walking, Flyfire in the air.
  engine::Handle<engine::Object> groundfire, Flyfire;
  engine::Handle<engine::AudioSource> walksource, dragonsource, dragonflysource;
  std::shared_ptr<engine::AudioClip> walksound, dragonroar, dragonfly;

  void FlyingDragon();
  void WalkDragon();
  void GroundAttack();
  void GroundAttack_2();
  void UnWeightLayer();
  void pointdownfire();
  void pointup();
  void DragonWalk();
  void DragonFly();

  void onFirstFrame() override;

  static void reflect(engine::Reflector<DragonFlyController>& r);

 private:
  bool toldNoFlyingEnemy_ = false;
};

class ControlPanel : public engine::Component {
 public:
  using Listener = std::function<void(const std::vector<PressedKeyCode>&)>;

  engine::Handle<engine::AudioSource> MusicSound;
  // The first eight names are copied into keyCodes by onWake, so later changes to them have no
  // effect on the flight keys. MusicOffOn is read directly on every step.
  std::string SpeedUp = "Space", SpeedDown = "C", Forward = "W", Back = "S", Left = "A", Right = "D", TurnLeft = "Q",
              TurnRight = "E", MusicOffOn = "M";
  std::vector<std::string> keyCodes;

  // The KeyPressed event: raised every physics step with the keys held in it.
  void addKeyPressedListener(Listener l) { listeners_.push_back(std::move(l)); }
  bool hasListeners() const { return !listeners_.empty(); }
  // Whether the key is held on the keyboard or by an on-screen button of that name.
  static bool held(const std::string& key);

  void onWake() override;
  void onPhysicsStep() override;

  static void reflect(engine::Reflector<ControlPanel>& r);

 private:
  // Listeners are only ever added, so a callback must cope with its owner having been destroyed.
  std::vector<Listener> listeners_;
};

class HelicopterController : public engine::Component {
 public:
  static constexpr float kEngineForceOnEnable = 15;

  engine::Handle<engine::AudioSource> HelicopterSound;
  // The member hides the type of the same name inside this class, which is why the type is written
  // with its namespace.
  engine::Handle<ironshift::ControlPanel> ControlPanel;  // named as its type, as designed
  engine::Handle<engine::RigidBody> HelicopterModel;
  engine::Handle<engine::Object> MainRotorController, SubRotorController;
  engine::Handle<engine::Text> heightText;  // the height readout, if the canvas has one
  // Acts twice: it scales the yaw target and also sets how fast hTurn approaches it.
  float TurnForce = 3;
  float ForwardForce = 10;
  float ForwardTiltForce = 20;
  float TurnTiltForce = 30;
  // The height at which lift has faded to nothing. Zero or a negative value removes the lift
  // altogether.
  float EffectiveHeight = 100;
  float turnTiltForcePercent = 1.5f;
  float turnForcePercent = 1.3f;
  float _engineForce = 0;
  engine::Handle<DragonFlyController> dragonfly;
  // Key-driven deflection, each axis kept within -1 to 1; y reduces the torque of the turn keys.
  glm::vec2 hMove{0.0f};
  // Angles in degrees: x is the smoothed roll before doubling, y the pitch written to the body.
  glm::vec2 hTilt{0.0f};
  float hTurn = 0;
  // Starts true, so direction and turn keys are ignored until a collision has ended.
  bool IsOnGround = true;
  bool Up = false, Down = false;

  float EngineForce() const { return _engineForce; }
  void SetEngineForce(float v);
  // Writes the force alone, without the rotor, sound and readout updates that SetEngineForce
  // makes.
  void Adjustheight(float value) { _engineForce = value; }
  void OnKeyPressed(const std::vector<PressedKeyCode>& obj);
  void UpHeli() { Up = true; }
  void Upcancel() { Up = false; }
  void DownHeli() { Down = true; }
  void DownCancel() { Down = false; }

  void onFirstFrame() override;
  void onEnable() override;
  void onPhysicsStep() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onCollisionExit(const engine::Collision& c) override;

  static void reflect(engine::Reflector<HelicopterController>& r);

 private:
  // Keeps the key listener from being added twice, which would apply each key step twice.
  bool subscribed_ = false;
  // Rates for the main and the sub rotor, in that order, set by SetEngineForce and multiplied by
  // the step length in onPhysicsStep.
  float rotorSpin_[2] = {0, 0};
};

class DragonControllerFire : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  std::shared_ptr<engine::AudioClip> wingsup;
  engine::Handle<engine::AudioSource> flyingsound;
  engine::Handle<engine::Object> _dragonfire;

  void Dragonfire(bool fire);
  void Dragonwingsup();
  void fireAnimation() {}

  static void reflect(engine::Reflector<DragonControllerFire>& r);
};

class DragonSound : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> dragonfly, dragonroar;

  void DragonFly();
  void DragonRoar();

  static void reflect(engine::Reflector<DragonSound>& r) {
    r.field("dragonfly", &DragonSound::dragonfly).field("dragonroar", &DragonSound::dragonroar);
    r.op("DragonFly", &DragonSound::DragonFly).op("DragonRoar", &DragonSound::DragonRoar);
  }
};

}  // namespace ironshift
