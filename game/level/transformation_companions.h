#pragma once
// The transformations' companions: every form's colour set following the chosen robot, the
// car rig's robot parts, a robot that drops in and becomes the player, and the showcase of a
// transformation that leads into the game scene.

#include <memory>
#include <vector>

#include "animation/animator.h"
#include "core/handle.h"
#include "model/material.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace ironshift {

class TransformationTexturing : public engine::Component {
 public:
  using Objects = std::vector<engine::Handle<engine::Object>>;
  using Materials = std::vector<std::shared_ptr<engine::Material>>;

  int vIndex = 0;
  Objects _RobotBody, _RobotHead, _FerrariBody, LionBody, LionbackBody, DragonBody, DragonBodyWings;
  Materials _RobotBodyMat, _RobotHeadMat, _FerrariMat, _LionBodyMat, _LionbackMat, _DragonBodyMat, _DragonWingsMat;

  void RobotMatselection();
  void onFirstFrame() override;

  static void reflect(engine::Reflector<TransformationTexturing>& r);
};

// On the car rig: its animation hides the robot's parts as the car takes shape and shows them
// again going back.
class RobotToCarTransformationHandler : public engine::Component {
 public:
  engine::Handle<engine::Object> robotBody1, robotBody2;

  void DisableRobot();
  void EnableRobot();

  static void reflect(engine::Reflector<RobotToCarTransformationHandler>& r) {
    r.field("robotBody1", &RobotToCarTransformationHandler::robotBody1)
        .field("robotBody2", &RobotToCarTransformationHandler::robotBody2);
    r.op("DisableRobot", &RobotToCarTransformationHandler::DisableRobot)
        .op("EnableRobot", &RobotToCarTransformationHandler::EnableRobot);
  }
};

// A robot that falls in: touching the default layer starts its landing clip, whose event
// leaves a dust ring and the playable robot in its place.
class Robot_Landing : public engine::Component {
 public:
  static constexpr float kEffectLifetime = 1.5f;
  static constexpr float kEffectHeight = -0.02f;

  engine::Handle<engine::Animator> anim;
  std::shared_ptr<engine::Template> player;
  std::shared_ptr<engine::Template> effect;

  void landingsuccess();
  void onFirstFrame() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<Robot_Landing>& r) {
    r.field("anim", &Robot_Landing::anim).field("player", &Robot_Landing::player).field("effect", &Robot_Landing::effect);
    r.op("landingsuccess", &Robot_Landing::landingsuccess);
  }

 private:
  void touched(const engine::Object& other);
};

// A timed transformation shown before the game: the rig plays 2 s in, the panel with its
// button to the game 3 s after.
class ActivateTransform : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Object> panel;
  engine::Handle<engine::Object> transformationsound;

  void ActivateAnim();
  void ActivatePanel();
  void NextScene();
  void onFirstFrame() override;

  static void reflect(engine::Reflector<ActivateTransform>& r) {
    r.field("anim", &ActivateTransform::anim)
        .field("panel", &ActivateTransform::panel)
        .field("transformationsound", &ActivateTransform::transformationsound);
    r.op("ActivateAnim", &ActivateTransform::ActivateAnim)
        .op("ActivatePanel", &ActivateTransform::ActivatePanel)
        .op("NextScene", &ActivateTransform::NextScene);
  }
};

}  // namespace ironshift
