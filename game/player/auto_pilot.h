#pragma once
// The automated player: plays the form in play from the player's seat. It looks at the level as
// a player would (where enemies stand, which buttons are lit, what the HUD shows) and acts only
// through the virtual stick and buttons, never by calling the enemies or the powers. The robot's
// brain is here; each other form's brain has its own file (auto_pilot_<form>.cpp).

#include <set>
#include <string>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "player/auto_pilot_car.h"
#include "player/auto_pilot_dragon.h"
#include "player/auto_pilot_lion.h"
#include "player/auto_pilot_unstick.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class AutoPilot : public engine::Component {
 public:
  float engageRange = 11;  // walks up to this distance from the nearest enemy
  float stompRange = 24;   // presses the stomp with an enemy this close
  float punchRange = 9;
  float kickRange = 5;    // walks up to this distance from a turret and kicks it
  float healthToHeal = 35;  // spends a stored health pack below this
  // Kicks no sooner than this after the last: a kick thrown the moment the button lights
  // again is cut short by the end of the one before.
  float kickPause = 1.6f;
  std::string source = "autopilot";  // the holder name of its virtual presses
  // A form the robot changes into once its button is ready ("car"; empty: none), and for how
  // long it plays it before it changes back.
  std::string visitForm;
  float visitSeconds = 25;

  // What it decided last frame, for tests and the outcome line.
  std::string lastAction;
  std::string lastTarget;  // the name of the enemy it went for, empty when none
  double nextShot = 0;     // game time a brain may press its fire button again
  pilot::Unstick unstick;  // the walking brains' way off what catches them

  // Lets go of everything it holds.
  void releaseAll();

  // --- What a brain does with its hands ---
  // Taps a virtual button: down this frame, up the next.
  void tap(const std::string& button);
  // Holds a virtual button down (or lets it go) until changed.
  void hold(const std::string& button, bool down);
  void setStick(float horizontal, float vertical);

  void onFrame() override;
  void onDisable() override { releaseAll(); }
  void onDestroy() override { releaseAll(); }

  static void reflect(engine::Reflector<AutoPilot>& r) {
    r.field("engageRange", &AutoPilot::engageRange)
        .field("stompRange", &AutoPilot::stompRange)
        .field("punchRange", &AutoPilot::punchRange)
        .field("kickRange", &AutoPilot::kickRange)
        .field("healthToHeal", &AutoPilot::healthToHeal)
        .field("kickPause", &AutoPilot::kickPause)
        .field("visitForm", &AutoPilot::visitForm)
        .field("visitSeconds", &AutoPilot::visitSeconds)
        .field("lastAction", &AutoPilot::lastAction)
        .field("lastTarget", &AutoPilot::lastTarget);
  }

 private:
  // Which brain drives the form: the first of its controllers that one knows.
  enum class Brain { Car, Dragon, Mech, Lion, Croc, Robot };
  Brain brainFor(engine::Object& form);
  void playRobot(engine::Object& robot);
  void steer(engine::Object& robot, const glm::vec3& towards, float push);
  // The change to `visitForm` and back; true when it pressed a button this frame.
  bool visit(engine::Object& form);
  std::string tapped_;
  std::set<std::string> held_;
  double nextKick_ = 0;  // game time
  CarPilot car_;
  DragonPilot dragon_;
  LionPilot lion_;
  bool visited_ = false;
  double visitUntil_ = -1;
  double nextHeal_ = 0;
  engine::Handle<engine::Object> brainForm_;
  size_t brainComponents_ = 0;
  Brain brain_ = Brain::Robot;
};

}  // namespace ironshift
