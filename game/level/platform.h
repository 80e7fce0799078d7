#pragma once
// What level code asks of the engine's other concerns: sounds and the master volume, the
// analytics progression events, the minimap's followed target and the launchers' seeking
// switch. Every call tolerates a missing source, clip or concern (a test world without
// audio, a scene object without a source).

#include <memory>
#include <string>

#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "core/handle.h"

namespace engine {
class World;
class Object;
class Component;
class Minimap;
}  // namespace engine

namespace ironshift {

using SourceRef = engine::Handle<engine::AudioSource>;
using ClipRef = std::shared_ptr<engine::AudioClip>;

namespace platform {

// The master volume every source that does not ignore it is scaled by.
void setListenerVolume(engine::World& world, float volume);
float listenerVolume(engine::World& world);
// Sends a progression event with the start status.
void progressionStart(engine::World& world, const std::string& name);
// Makes the minimap follow `target`.
void followWithMinimap(const engine::Handle<engine::Minimap>& minimap, const engine::Handle<engine::Object>& target);

// Plays `clip` once over whatever `source` plays.
void playOnce(const SourceRef& source, const ClipRef& clip);
// Plays the source's own clip from its start.
void play(const SourceRef& source);
void stop(const SourceRef& source);
// The audio source on `object` itself, if it has one.
SourceRef sourceOn(engine::Object& object);
// Plays the source on `object` from its start, if it has one.
void playFromStart(engine::Object& object);
void setMuted(const SourceRef& source, bool muted);
// Mutes or unmutes every audio source in the object's tree, inactive ones included.
void setMutedInTree(engine::Object& root, bool muted);

// The robot's combat component on `form`, reached by its type name so that level play does
// not depend on the player's library; null when the form has none (or it is not installed).
engine::Component* robotControls(engine::Object& form);
// The singleton of the component type named `typeName`, reached by name as above; null when
// there is none (or the type is not installed).
engine::Component* singletonNamed(engine::World& world, const char* typeName);
// Calls the zero-argument operation `op` of `c` when it has one.
void callIfPresent(engine::Component* c, const char* op);
// Fires an animator trigger on the object's animator, if it has one.
void fireTrigger(engine::Object& object, const std::string& trigger);

// Sets a missile launcher's seeking switch: every component of the launcher's object with an
// operation "SetSeeking(bool)" receives it.
void setSeeking(engine::Object& launcher, bool seeking);

}  // namespace platform
}  // namespace ironshift
