/*
 * Eases an object's local scale over time and sends a completion message after each pass. scaleTo
 * checks its arguments, stops older tweens, adds a component and calls begin, which records the
 * start scale and frame; a tween that has not begun by its first frame begins there. onFrame then
 * advances elapsed_ and either sets an in-between scale or hands over to finishPass, which settles
 * what the loop type asks for before sending the message.
 */
#include "tween/scale_tween.h"

#include "core/error.h"
#include "core/world.h"
#include "log/log.h"
#include "reflect/type_info.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace tween {

namespace {

bool someComponentHas(const engine::Object& o, const std::string& op) {
  for (const auto& c : o.components())
    if (c->type().hasOp(op)) return true;
  return false;
}

}  // namespace

void ScaleTween::begin() {
  from_ = transform().localScale();
  end_ = to;
  // Starting below zero puts the delay on the same clock: with a delay of 0.5, elapsed_ climbs
  // from -0.5, and whatever runs past 0 already counts towards the first pass.
  elapsed_ = -static_cast<double>(delay);
  startFrame_ = world().time().frameCount;
  begun_ = true;
}

void ScaleTween::onFirstFrame() {
  if (!begun_) begin();
}

void ScaleTween::onFrame() {
  if (done_) return;
  const auto& t = world().time();
  if (t.frameCount == startFrame_) return;
  elapsed_ += ignoreTimeScale ? t.realDeltaTime : t.deltaTime;
  if (elapsed_ < 0) return;
  // A long frame may finish several passes; a zero-length pass finishes one per frame.
  while (!done_ && elapsed_ >= time) {
    // The surplus carries over: a looping tween with time 1 and elapsed_ 2.5 finishes two passes
    // and is 0.5 into the third. A zero time would never shrink elapsed_, hence the reset here and
    // the return below.
    elapsed_ = time > 0 ? elapsed_ - time : 0;
    finishPass();
    // Done, or replaced by a tween its completion call started.
    if (done_ || !enabled() || time <= 0) return;
  }
  transform().setLocalScale(easeBetween(ease, from_, end_, static_cast<float>(elapsed_ / time)));
}

void ScaleTween::finishPass() {
  transform().setLocalScale(end_);
  ++passes_;
  switch (loopType) {
    case LoopType::None:
      done_ = true;
      world().destroy(*this);
      break;
    case LoopType::Loop:
      transform().setLocalScale(from_);
      break;
    case LoopType::PingPong:
      // The scale already stands at the old end, which is now the start of the way back.
      std::swap(from_, end_);
      break;
  }
  if (oncomplete.empty()) return;
  engine::Object* target = oncompletetarget ? oncompletetarget.get() : &object();
  // The call may start a tween that replaces this one; nothing of this pass is used after it.
  if (target->sendMessage(oncomplete) == 0)
    engine::log::error("ScaleTween on {}: nothing on {} has the operation \"{}\"", object().path(), target->path(),
                       oncomplete);
}

ScaleTween& scaleTo(engine::Object& target, const ScaleTo& args) {
  engine::Object& callee = args.oncompletetarget ? *args.oncompletetarget : target;
  if (!args.oncomplete.empty() && !someComponentHas(callee, args.oncomplete))
    throw engine::Error(fmt::format("a scale tween on {}: nothing on {} has the operation \"{}\"", target.path(),
                                    callee.path(), args.oncomplete));
  if (args.time < 0)
    throw engine::Error(fmt::format("a scale tween on {}: its time {} is negative", target.path(), args.time));
  // The checks come first, so a refused call leaves a running tween untouched.
  stopScaleTweens(target);
  auto& tw = target.addComponent<ScaleTween>();
  const glm::vec3 now = target.transform().localScale();
  // With a current scale of (1, 2, 3) and only x given as 5, the goal is (5, 2, 3).
  tw.to = {args.x.value_or(now.x), args.y.value_or(now.y), args.z.value_or(now.z)};
  tw.time = args.time;
  tw.delay = args.delay;
  tw.ease = args.ease;
  tw.loopType = args.loopType;
  tw.ignoreTimeScale = args.ignoreTimeScale;
  tw.oncomplete = args.oncomplete;
  tw.oncompletetarget = args.oncompletetarget;
  tw.begin();
  return tw;
}

void stopScaleTweens(engine::Object& target) {
  for (auto* tw : target.getComponents<ScaleTween>()) {
    if (tw->internal().destroyPending) continue;
    // A destroyed component can linger as pending, so disabling it is what lets onFrame leave its
    // loop when the completion call has replaced the tween.
    tw->setEnabled(false);
    target.world().destroy(*tw);
  }
}

}  // namespace tween
