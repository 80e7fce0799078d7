/*
 * Starts scale tweens on a component's own object and uses their completion to begin the next
 * step: a second wobble, or closing the panel.
 */
#include "presentation/jelly_effects.h"

#include "core/world.h"
#include "quick_tween/tweener.h"
#include "scene/object.h"
#include "tween/scale_tween.h"

namespace ironshift {

namespace {

// Both wobbles are elastic ping-pong loops on x and y, leaving z alone.
void wobble(engine::Object& o, float x, float y, float seconds, const char* oncomplete) {
  tween::scaleTo(o, {.x = x,
                     .y = y,
                     .time = seconds,
                     .ease = tween::Ease::EaseOutElastic,
                     .loopType = tween::LoopType::PingPong,
                     .oncomplete = oncomplete});
}

}  // namespace

// The last argument names the operation registered in reflect, so renaming the method means
// changing both strings.
void jellyeffectsmall::onFirstFrame() { wobble(object(), 0.2f, 0.4f, 0.3f, "scaleeffect"); }
void jellyeffectsmall::scaleeffect() { wobble(object(), 0.4f, 0.4f, 0.3f, ""); }

void jellyeffect::onFirstFrame() { wobble(object(), 0.9f, 1.0f, 0.3f, "scaleeffect"); }
void jellyeffect::scaleeffect() { wobble(object(), 1.0f, 0.9f, 0.8f, ""); }

void Leantweenanimations::closepanel() {
  // The panel may be destroyed during the 0.5 s; the handle then tests false, where a raw this
  // would dangle.
  engine::Handle<Leantweenanimations> self(this);
  quicktween::Tweener::of(world()).scale(object(), glm::vec3(0.0f), 0.5f).setOnComplete([self] {
    if (self) self->close();
  });
}

void Leantweenanimations::close() { object().setActive(false); }

}  // namespace ironshift
