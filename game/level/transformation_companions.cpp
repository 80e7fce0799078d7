/*
 * Paints the parts of several forms with the material set picked by the saved vehicle index, and
 * carries a robot's landing and a timed showcase through their steps. The landing goes from a
 * touch, which sets the "land" flag, to landingsuccess, which spawns the effect and the player and
 * switches the falling robot off. The showcase is a chain of delayed calls, where ActivateAnim
 * itself schedules ActivatePanel.
 */
#include "level/transformation_companions.h"

#include <glm/gtc/quaternion.hpp>

#include "animation/animator.h"
#include "core/world.h"
#include "level/platform.h"
#include "level/scene_helpers.h"
#include "model/renderer.h"
#include "physics/collider.h"
#include "progress/progress_keys.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"

namespace ironshift {
namespace {

// Entry `entry` of each part's materials becomes set `index`; parts and sets that do not reach
// are left as they are.
void paint(const TransformationTexturing::Objects& parts, size_t entry, const TransformationTexturing::Materials& sets,
           int index) {
  // The range is checked before the set is read, and an empty entry keeps the parts' present
  // material. With three sets, index 3 paints nothing.
  if (index < 0 || static_cast<size_t>(index) >= sets.size() || !sets[static_cast<size_t>(index)]) return;
  for (const auto& part : parts) {
    auto* r = part ? part->getComponent<engine::Renderer>() : nullptr;
    if (r && entry < r->materialCount()) r->setMaterial(entry, sets[static_cast<size_t>(index)]);
  }
}

}  // namespace

void TransformationTexturing::reflect(engine::Reflector<TransformationTexturing>& r) {
  r.field("vIndex", &TransformationTexturing::vIndex)
      .field("_RobotBody", &TransformationTexturing::_RobotBody)
      .field("_RobotHead", &TransformationTexturing::_RobotHead)
      .field("_FerrariBody", &TransformationTexturing::_FerrariBody)
      .field("LionBody", &TransformationTexturing::LionBody)
      .field("LionbackBody", &TransformationTexturing::LionbackBody)
      .field("DragonBody", &TransformationTexturing::DragonBody)
      .field("DragonBodyWings", &TransformationTexturing::DragonBodyWings)
      .field("_RobotBodyMat", &TransformationTexturing::_RobotBodyMat)
      .field("_RobotHeadMat", &TransformationTexturing::_RobotHeadMat)
      .field("_FerrariMat", &TransformationTexturing::_FerrariMat)
      .field("_LionBodyMat", &TransformationTexturing::_LionBodyMat)
      .field("_LionbackMat", &TransformationTexturing::_LionbackMat)
      .field("_DragonBodyMat", &TransformationTexturing::_DragonBodyMat)
      .field("_DragonWingsMat", &TransformationTexturing::_DragonWingsMat);
  r.op("RobotMatselection", &TransformationTexturing::RobotMatselection);
}

void TransformationTexturing::onFirstFrame() {
  // The stored choice replaces a vIndex set in the scene; with nothing stored it becomes 0, the
  // first set.
  vIndex = world().prefs().getInt(keys::kVehicleIndex, 0);
  RobotMatselection();
}

void TransformationTexturing::RobotMatselection() {
  // The robot body is painted at material entry 1, so a body part with a single material is
  // skipped; the other parts use entry 0.
  paint(_RobotBody, 1, _RobotBodyMat, vIndex);
  paint(_RobotHead, 0, _RobotHeadMat, vIndex);
  paint(_FerrariBody, 0, _FerrariMat, vIndex);
  paint(LionBody, 0, _LionBodyMat, vIndex);
  paint(LionbackBody, 0, _LionbackMat, vIndex);
  paint(DragonBody, 0, _DragonBodyMat, vIndex);
  paint(DragonBodyWings, 0, _DragonWingsMat, vIndex);
}

void RobotToCarTransformationHandler::DisableRobot() {
  setActive(robotBody1, false);
  setActive(robotBody2, false);
}

void RobotToCarTransformationHandler::EnableRobot() {
  setActive(robotBody1, true);
  setActive(robotBody2, true);
}

void Robot_Landing::onFirstFrame() {
  // An animator assigned in the scene is kept; otherwise the one on this object is used.
  if (!anim) anim = getComponent<engine::Animator>();
}

void Robot_Landing::touched(const engine::Object& other) {
  // Solid contacts and triggers both end here, and a repeated touch just sets the flag to true
  // again.
  if (other.layer() == 0 && anim) anim->setBool("land", true);
}

void Robot_Landing::onCollisionEnter(const engine::Collision& c) {
  if (c.object) touched(*c.object);
}

void Robot_Landing::onTriggerEnter(engine::Collider& other) { touched(other.object()); }

void Robot_Landing::landingsuccess() {
  if (effect) {
    glm::vec3 at = transform().position();
    // The fourth child places the effect if there is one, else the root does. Only x and z are
    // taken from it, as the height is fixed.
    if (engine::Object* foot = object().child(3)) at = foot->transform().position();
    // The quarter turn about x tips the effect's local z axis onto the vertical.
    engine::Object& fx = world().instantiate(*effect, {at.x, kEffectHeight, at.z},
                                             glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    world().destroy(fx, kEffectLifetime);
  }
  // The player takes this object's own position and rotation, not the foot's.
  if (player) world().instantiate(*player, transform().position(), transform().rotation());
  object().setActive(false);
}

void ActivateTransform::onFirstFrame() {
  invoke("ActivateAnim", 2.0f);
  platform::setListenerVolume(world(), 1);
}

void ActivateTransform::ActivateAnim() {
  if (anim) anim->setEnabled(true);
  setActive(transformationsound, true);
  // Scheduled from here rather than from the first frame, so the panel's 3 s count from the moment
  // the animation starts.
  invoke("ActivatePanel", 3.0f);
}

void ActivateTransform::ActivatePanel() {
  setActive(panel, true);
  world().time().timeScale = 1;
}

void ActivateTransform::NextScene() { world().scenes().load("GamePlay"); }

}  // namespace ironshift
