#pragma once
// The cutscenes: prepared camera shots and overlay panels switched on and off on a timer.
// The intro shows three shots, waits for the player to make the robot jump, shows its final
// panel and then goes into "GamePlay"; the ship level's cutscene cycles its shots while it is
// enabled.

#include <string>
#include <vector>

#include "animation/animator.h"
#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "schedule/routine.h"

namespace ironshift {

class cutscene1 : public engine::Component {
 public:
  // The first intro to wake; later ones leave it.
  static engine::Handle<cutscene1> instance;

  std::vector<engine::Handle<engine::Object>> cam1;   // shots 0 to 3
  std::vector<engine::Handle<engine::Object>> panel;  // panels 0 to 3

  void onWake() override;
  void onFirstFrame() override;

  // The final panel's button: into the game.
  void NextScene();
  // Kept for old bindings; the jump is Cutscenejumpcall's.
  void Jump() {}

  // Shows or hides entry `i` of a list, when there is one.
  static void show(const std::vector<engine::Handle<engine::Object>>& list, size_t i, bool on);

  static void reflect(engine::Reflector<cutscene1>& r) {
    r.field("cam1", &cutscene1::cam1).field("panel", &cutscene1::panel);
    r.op("NextScene", &cutscene1::NextScene).op("Jump", &cutscene1::Jump);
    r.singleton(&cutscene1::instance);
  }

 private:
  engine::Routine Shots();
};

// The intro's jump control: the robot jumps, the last shot shows and, 2.5 s later, the final
// panel.
class Cutscenejumpcall : public engine::Component {
 public:
  engine::Handle<engine::Animator> _robot;

  void onFirstFrame() override;
  void Jump();
  void Finish();

  static void reflect(engine::Reflector<Cutscenejumpcall>& r) {
    r.field("_robot", &Cutscenejumpcall::_robot);
    r.op("Jump", &Cutscenejumpcall::Jump).op("Finish", &Cutscenejumpcall::Finish);
  }
};

// Lets the player leave the intro at once: its button, Escape or a gamepad button (the
// virtual button "SkipCutscene") goes straight into the game.
class SkipCutscene : public engine::Component {
 public:
  void onFrame() override;
  void Skip();
  static void reflect(engine::Reflector<SkipCutscene>& r) { r.op("Skip", &SkipCutscene::Skip); }

 private:
  bool skipped_ = false;
};

// A menu button's way into a cutscene scene ("Intro" unless told otherwise).
class CutsceneLauncher : public engine::Component {
 public:
  std::string scene = "Intro";
  void Play();
  static void reflect(engine::Reflector<CutsceneLauncher>& r) {
    r.field("scene", &CutsceneLauncher::scene);
    r.op("Play", &CutsceneLauncher::Play);
  }
};

// The ship level's cutscene: shots 0, 1, 2 of `cutscene`, each held `time`[i] seconds of game
// time, round and round from shot 0 each time it is enabled, until it is disabled.
class Cutscenecontroller_ShipLevel : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> cutscene;
  std::vector<float> time;

  void onEnable() override;
  void onDisable() override;

  static void reflect(engine::Reflector<Cutscenecontroller_ShipLevel>& r) {
    r.field("cutscene", &Cutscenecontroller_ShipLevel::cutscene).field("time", &Cutscenecontroller_ShipLevel::time);
  }

 private:
  engine::Routine Cycle();
  void showOnly(size_t shot);
  engine::RoutineHandle cycle_;
};

}  // namespace ironshift
