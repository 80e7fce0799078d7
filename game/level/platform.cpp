/*
 * Gives level code one place to reach audio, analytics, the minimap and components known just by
 * type name. The functions keep no state of their own: systems and components are looked up anew
 * at each call, and a failed lookup turns the call into a no-op or a fallback result.
 */
#include "level/platform.h"

#include <array>

#include "animation/animator.h"
#include "audio/audio_system.h"
#include "minimap/minimap.h"
#include "core/world.h"
#include "reflect/type_info.h"
#include "reflect/value.h"
#include "scene/object.h"
#include "services/services.h"

namespace ironshift::platform {

void setListenerVolume(engine::World& world, float volume) {
  if (auto* audio = world.system<engine::AudioSystem>()) audio->setMasterVolume(volume);
}

float listenerVolume(engine::World& world) {
  auto* audio = world.system<engine::AudioSystem>();
  // Without an audio system the answer is 1, whatever was passed to setListenerVolume before.
  return audio ? audio->masterVolume() : 1.0f;
}

void progressionStart(engine::World& world, const std::string& name) {
  if (auto* services = world.system<engine::Services>()) services->progressionEvent(engine::ProgressionStatus::Start, name);
}

void followWithMinimap(const engine::Handle<engine::Minimap>& minimap, const engine::Handle<engine::Object>& target) {
  if (minimap) minimap->SetTarget(target);
}

void playOnce(const SourceRef& source, const ClipRef& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

void play(const SourceRef& source) {
  if (source) source->Play();
}

void stop(const SourceRef& source) {
  if (source) source->Stop();
}

SourceRef sourceOn(engine::Object& object) { return object.getComponent<engine::AudioSource>(); }

void playFromStart(engine::Object& object) { play(sourceOn(object)); }

void setMuted(const SourceRef& source, bool muted) {
  if (source) source->mute = muted;
}

void setMutedInTree(engine::Object& root, bool muted) {
  for (auto* s : root.getComponentsInChildren<engine::AudioSource>(true)) s->mute = muted;
}

engine::Component* robotControls(engine::Object& form) {
  const engine::TypeInfo* type = form.world().types().find("PlayerShootingControls");
  return type ? form.getComponent(*type) : nullptr;
}

engine::Component* singletonNamed(engine::World& world, const char* typeName) {
  const engine::TypeInfo* type = world.types().find(typeName);
  // An unregistered type and a type without a singleton accessor both give null, so the accessor
  // is tested before it is called.
  return type && type->singleton ? type->singleton() : nullptr;
}

void callIfPresent(engine::Component* c, const char* op) {
  if (!c) return;
  // The operation is looked up with a parameter count of 0, which matches the empty argument list
  // passed on.
  if (const engine::OpInfo* info = c->type().op(op, 0)) engine::callOp(*info, *c, {});
}

void fireTrigger(engine::Object& object, const std::string& trigger) {
  if (auto* animator = object.getComponent<engine::Animator>()) animator->setTrigger(trigger);
}

void setSeeking(engine::Object& launcher, bool seeking) {
  // The message takes a list of values, so the single flag is wrapped in a one-element array that
  // lives until the call returns.
  const std::array<engine::Value, 1> args{engine::Value(seeking)};
  launcher.sendMessage("SetSeeking", args);
}

}  // namespace ironshift::platform
