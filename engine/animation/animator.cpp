/*
 * Steps an animator through its controller's layers and turns the playing states into part
 * transforms, parameter values and event calls. The controller is only read; what changes sits in
 * arrays that bind() sizes to it, so ready() must succeed before they are indexed. advance() moves
 * each layer's clock, which queues events, then picks transitions, then blends and writes the
 * pose, and calls the event handlers last. Setters just store a parameter, which the transitions
 * test at the next advance().
 */
#include "animation/animator.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "animation/animation_system.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"

namespace engine {

namespace {

// A clip far shorter than a frame, played fast, could otherwise queue events without end.
constexpr int kMaxPassesPerStep = 1000;

const std::string kNoName;

// Where in the clip a play that has made `passes` passes stands, in seconds.
float clipTime(const AnimatorState& s, double passes) {
  // With a 2 second clip, 2.25 passes stand at 0.5 s when looping forwards and at 1.5 s when
  // looping backwards. Without looping the time holds at the end reached, 2 s or 0 s.
  const double length = s.length();
  const double frac = passes - std::floor(passes);
  double t;
  if (s.speed >= 0) t = s.loops() ? frac : std::min(passes, 1.0);
  else t = s.loops() ? 1.0 - frac : std::max(0.0, 1.0 - passes);
  return static_cast<float>(t * length);
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float w) { return w >= 1 ? b : glm::mix(a, b, w); }
glm::quat lerp(const glm::quat& a, const glm::quat& b, float w) { return w >= 1 ? b : glm::slerp(a, b, w); }
float lerp(float a, float b, float w) { return w >= 1 ? b : a + (b - a) * w; }

}  // namespace

// --- Binding ---

bool Animator::ready() const {
  // Callers must stop on false: the arrays are then either empty or still shaped for an earlier
  // controller. The comparison below is by pointer, so changing a controller in place does not
  // rebind.
  if (!controller) return false;
  // Binding is lazy so that a controller set by code, or swapped, takes effect at its first use.
  if (bound_ != controller) const_cast<Animator*>(this)->bind();
  return true;
}

// Everything held for the old controller except the rest poses is dropped: parameter values, layer
// weights, playing states and queued events. Getters reach this through ready(), so even a read
// can cause it.
void Animator::bind() {
  bound_ = controller;
  const AnimatorController& c = *bound_;
  // A part bound before keeps its rest pose: a swapped controller must not take the pose the
  // old one left as the new rest.
  std::vector<Bound> before;
  before.swap(parts_);
  for (const auto& p : c.parts) {
    Bound b;
    if (Object* o = object().find(p.path)) {
      b.part = o;
      b.rest = {o->transform().localPosition(), o->transform().localRotation(), o->transform().localScale(), p.channels};
      for (const Bound& old : before)
        if (old.part.get() == o) b.rest = {old.rest.position, old.rest.rotation, old.rest.scale, p.channels};
    } else {
      log::warning("{}: Animator: no part \"{}\" below it for {}", object().path(), p.path, c.path());
    }
    // A missing part still gets an entry, with an empty handle, because parts are addressed by
    // their index in the controller's list.
    parts_.push_back(b);
  }
  poseA_.assign(parts_.size(), {});
  poseB_.assign(parts_.size(), {});
  result_.assign(parts_.size(), {});
  curveA_.assign(c.parameters.size(), 0);
  curveB_.assign(c.parameters.size(), 0);
  curveResult_.assign(c.parameters.size(), 0);
  curveSetA_.assign(c.parameters.size(), 0);
  curveSetB_.assign(c.parameters.size(), 0);
  events_.clear();
  resetStates();
}

void Animator::resetStates() {
  if (!bound_) return;
  const AnimatorController& c = *bound_;
  params_.assign(c.parameters.size(), {});
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    const ParameterDef& d = c.parameters[i];
    params_[i].number = d.number;
    // The definition keeps one number for both kinds, so an Int default is truncated: 2.7 starts
    // as 2.
    params_[i].integer = static_cast<int>(d.number);
    params_[i].flag = d.type == ParameterType::Bool && d.flag;
  }
  layers_.assign(c.layers.size(), {});
  for (size_t i = 0; i < c.layers.size(); ++i) {
    layers_[i].weight = c.layers[i].weight;
    // A fresh play at 0 lets events at the clip's start fire in the first step. The assign() above
    // has already ended any cross-fade.
    layers_[i].current = {c.layers[i].defaultState, 0, 0, true};
  }
}

void Animator::onEnable() {
  if (auto* s = world().system<AnimationSystem>()) s->add(*this);
}

void Animator::onDisable() {
  if (auto* s = world().system<AnimationSystem>()) s->remove(*this);
  // Off means back to the default states next time; parameters set while off are kept.
  resetStates();
}

// The key decides what counts as the same warning; its prefix keeps a parameter and an event of
// one name apart. Keys outlast a controller swap, so a name already reported stays quiet.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
  if (warned_.insert(key).second) log::warning(message);
}

// --- Parameters ---

Animator::Param* Animator::param(const std::string& name, ParameterType type) const {
  if (!ready()) {
    warnOnce("", fmt::format("{}: Animator has no controller", object().path()));
    return nullptr;
  }
  const int i = bound_->parameterIndex(name);
  if (i < 0) {
    warnOnce("p:" + name, fmt::format("{}: Animator has no parameter \"{}\"", object().path(), name));
    return nullptr;
  }
  const ParameterDef& d = bound_->parameters[static_cast<size_t>(i)];
  if (d.type != type) {
    warnOnce("t:" + name, fmt::format("{}: Animator parameter \"{}\" is a {}, not a {}", object().path(), name,
                                      parameterTypeName(d.type), parameterTypeName(type)));
    return nullptr;
  }
  return const_cast<Param*>(&params_[static_cast<size_t>(i)]);
}

void Animator::setTrigger(const std::string& name) {
  if (Param* p = param(name, ParameterType::Trigger)) p->flag = true;
}
void Animator::resetTrigger(const std::string& name) {
  if (Param* p = param(name, ParameterType::Trigger)) p->flag = false;
}
void Animator::setBool(const std::string& name, bool value) {
  if (Param* p = param(name, ParameterType::Bool)) p->flag = value;
}
// Looks up the type first so that asking about a trigger does not log a type mismatch. An unknown
// name goes on as a Bool, and param() reports it.
bool Animator::getBool(const std::string& name) const {
  // A trigger reads as a bool too: whether it is still waiting for a transition.
  const bool trigger = ready() && bound_->parameterIndex(name) >= 0 &&
                       bound_->parameters[static_cast<size_t>(bound_->parameterIndex(name))].type == ParameterType::Trigger;
  const Param* p = param(name, trigger ? ParameterType::Trigger : ParameterType::Bool);
  return p && p->flag;
}
// On a curve-driven parameter the value lasts through the next step's transitions, then
// applyPose() overwrites it.
void Animator::setFloat(const std::string& name, float value) {
  if (Param* p = param(name, ParameterType::Float)) p->number = value;
}
float Animator::getFloat(const std::string& name) const {
  const Param* p = param(name, ParameterType::Float);
  return p ? p->number : 0.0f;
}
void Animator::setInteger(const std::string& name, int value) {
  if (Param* p = param(name, ParameterType::Int)) p->integer = value;
}
int Animator::getInteger(const std::string& name) const {
  const Param* p = param(name, ParameterType::Int);
  return p ? p->integer : 0;
}
bool Animator::hasParameter(const std::string& name) const { return ready() && bound_->parameterIndex(name) >= 0; }

// --- Layers and states ---

int Animator::layerCount() const { return ready() ? static_cast<int>(layers_.size()) : 0; }

void Animator::setLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    warnOnce("l:" + std::to_string(layer), fmt::format("{}: Animator has no layer {}", object().path(), layer));
    return;
  }
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::layerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  if (!ready()) {
    warnOnce("", fmt::format("{}: Animator has no controller", object().path()));
    return;
  }
  const auto& layers = bound_->layers;
  int li = layer, si = -1;
  if (layer < 0) {
    for (size_t i = 0; i < layers.size() && si < 0; ++i) {
      si = layers[i].stateIndex(state);
      li = static_cast<int>(i);
    }
  } else if (layer < static_cast<int>(layers.size())) {
    si = layers[static_cast<size_t>(layer)].stateIndex(state);
  }
  if (si < 0) {
    log::error("{}: Animator has no state \"{}\"{}", object().path(), state,
               layer < 0 ? std::string() : fmt::format(" in layer {}", layer));
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(li)];
  const double t = std::max(0.0f, normalizedTime);
  // `before` equals `time`, so the next step looks for events from here: with 0.5, one exactly
  // half way still counts. The pose waits for the next advance().
  run.current = {si, t, t, true};
  run.next = {};
  run.fading = false;
}

const std::string& Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return kNoName;
  const auto& run = layers_[static_cast<size_t>(layer)];
  return bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.current.state)].name;
}

const std::string& Animator::nextStateName(int layer) const {
  // `next.state` is -1 outside a cross-fade, so `fading` has to be tested before the name is
  // indexed. layerCount() must come first, since it may rebuild `layers_`.
  if (layer < 0 || layer >= layerCount() || !layers_[static_cast<size_t>(layer)].fading) return kNoName;
  const auto& run = layers_[static_cast<size_t>(layer)];
  return bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.next.state)].name;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return static_cast<float>(layers_[static_cast<size_t>(layer)].current.time);
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].fading;
}

// --- The step ---

void Animator::advance(float dt) {
  if (!ready()) return;
  const float step = dt * std::max(0.0f, speed);
  // Stopped time (a pause, speed 0) neither moves parts nor fires events.
  if (!(step > 0)) return;
  const AnimatorController& c = *bound_;
  // Layers run in order and share the parameters: a trigger used up by one layer's transition is
  // already unset when the next layer tests it.
  for (size_t li = 0; li < layers_.size(); ++li) {
    LayerRun& run = layers_[li];
    const AnimatorLayer& layer = c.layers[li];
    // A layer weighted out has no effect at all, events included.
    const bool events = run.weight > 0;
    stepPlaying(layer, run.current, step, events);
    // Both sides of a cross-fade keep playing and both may queue events. The fade's clock ignores
    // the states' own speeds: with steps of 0.1, a fade of 0.25 ends on the third.
    if (run.fading) {
      stepPlaying(layer, run.next, step, events);
      run.fadeElapsed += step;
      if (run.fadeElapsed >= run.fadeDuration) {
        run.current = run.next;
        run.next = {};
        run.fading = false;
      }
    }
    // No transition starts during a cross-fade; one that ended just now allows a choice in the
    // same step. The state chosen is first stepped next frame, though applyPose() already samples
    // it at its offset.
    if (!run.fading) {
      bool fromAny = false;
      const int t = chooseTransition(layer, run, fromAny);
      if (t >= 0) {
        const auto& list = fromAny ? layer.anyState : layer.states[static_cast<size_t>(run.current.state)].transitions;
        take(run, list[static_cast<size_t>(t)]);
      }
    }
  }
  // All layers settle before handlers run, so a handler sees this frame's pose and curve values,
  // and its play() or controller swap cannot disturb the loop above.
  applyPose();
  fireEvents();
}

void Animator::stepPlaying(const AnimatorLayer& layer, Playing& p, float dt, bool events) {
  const AnimatorState& s = layer.states[static_cast<size_t>(p.state)];
  const bool fromStart = p.fresh;
  // Cleared before the early return, so a start event passed while the layer had no weight is not
  // made up for later.
  p.fresh = false;
  p.before = p.time;
  // Progress is counted in passes whatever the direction: speed -2, a 0.1 s step and a length of 4
  // s add 0.05. clipTime() applies the sign when sampling.
  p.time += std::fabs(static_cast<double>(s.speed)) * dt / s.length();
  if (!events || !s.clip || s.clip->events.empty()) return;

  // Each event happens once per pass, at `k + u` passes; this step covers (before, time], or
  // [before, time] on the play's first step so an event at its start time is not lost.
  const size_t first = events_.size();
  const double length = s.clip->length;
  for (const ClipEvent& ev : s.clip->events) {
    // Played backwards, an event is met from the other end: at 0.5 s in a 2 s clip, `u` is 0.75
    // instead of 0.25.
    const double u = (s.speed < 0 ? length - ev.time : ev.time) / length;
    const double last = s.loops() ? p.time - u : 0.0;
    int fired = 0;
    // Starts up to a pass early, and the test inside drops what was already covered. Stepping from
    // 1.9 to 2.3 with `u` 0.25 tries k = 0, 1 and 2, giving 0.25, 1.25 and 2.25; only the last is
    // queued. The cap counts queued events, per clip event and step.
    for (double k = s.loops() ? std::max(0.0, std::floor(p.before - u) - 1) : 0.0;
         k <= last && k + u <= p.time && fired < kMaxPassesPerStep; k += 1) {
      const double at = k + u;
      if (fromStart ? at >= p.before : at > p.before) {
        events_.push_back({ev.function, ev.argument, at});
        ++fired;
      }
    }
  }
  // The loop above goes event by event, so two passes could give 0.25, 1.25, 0.75, 1.75. Sorting
  // restores play order within this call alone; other states and layers keep their places in the
  // queue. Ties stay in clip order.
  std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end(),
                   [](const PendingEvent& a, const PendingEvent& b) { return a.at < b.at; });
}

bool Animator::conditionsHold(const Transition& t) const {
  // Every condition must hold, and an empty list holds at once.
  for (const Condition& c : t.conditions) {
    const Param& p = params_[static_cast<size_t>(c.parameter)];
    const bool isInt = bound_->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Int;
    const double v = isInt ? static_cast<double>(p.integer) : static_cast<double>(p.number);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEquals: ok = v != c.threshold; break;
      case ConditionMode::If: ok = p.flag; break;
      case ConditionMode::IfNot: ok = !p.flag; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::exitReached(const AnimatorState& s, const Playing& p, float exitTime) const {
  if (p.time < exitTime) return false;
  // `time` only grows, so these exits stay reached once they are met.
  if (exitTime >= 1 || !s.loops()) return true;
  // Inside a looping pass: from the exit time to the end of each pass, or crossed this step.
  const double frac = p.time - std::floor(p.time);
  // With exit time 0.75, 2.8 passes is inside the window because 0.8 >= 0.75. A step from 1.7 to
  // 2.1 jumps the window, but floor(1.35) = 1 exceeds floor(0.95) = 0, so the exit still counts.
  return frac >= exitTime || std::floor(p.time - exitTime) > std::floor(p.before - exitTime);
}

// Any-state transitions come before the state's own, and within a list the first that holds wins,
// so order is priority. `fromAny` is only ever set to true; the caller must start it at false.
int Animator::chooseTransition(const AnimatorLayer& layer, const LayerRun& run, bool& fromAny) const {
  const int cur = run.current.state;
  for (size_t i = 0; i < layer.anyState.size(); ++i) {
    const Transition& t = layer.anyState[i];
    // Otherwise a Bool condition that stays true would restart the state again and again.
    if (t.target == cur && !t.toSelf) continue;
    if (conditionsHold(t)) {
      fromAny = true;
      return static_cast<int>(i);
    }
  }
  const AnimatorState& s = layer.states[static_cast<size_t>(cur)];
  for (size_t i = 0; i < s.transitions.size(); ++i) {
    const Transition& t = s.transitions[i];
    if (t.hasExitTime && !exitReached(s, run.current, t.exitTime)) continue;
    if (conditionsHold(t)) return static_cast<int>(i);
  }
  return -1;
}

void Animator::take(LayerRun& run, const Transition& t) {
  // The transition uses up the triggers it tested; others stay set.
  for (const Condition& c : t.conditions)
    if (bound_->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
      params_[static_cast<size_t>(c.parameter)].flag = false;
  const Playing target{t.target, t.offset, t.offset, true};
  // An instant change replaces `current`, so `fadeDuration` is above zero whenever `fading` is set
  // and applyPose() can divide by it.
  if (t.duration <= 0) {
    run.current = target;
    run.fading = false;
    return;
  }
  run.next = target;
  run.fading = true;
  run.fadeElapsed = 0;
  run.fadeDuration = t.duration;
}

// --- Poses ---

void Animator::samplePlaying(const AnimatorLayer& layer, const Playing& p, std::vector<Pose>& poses,
                             std::vector<float>& curves, std::vector<std::uint8_t>& curveSet) const {
  // Only the marks are cleared. Old values stay in the buffers, so a reader must check `channels`
  // or `curveSet` first.
  for (auto& pose : poses) pose.channels = 0;
  std::fill(curveSet.begin(), curveSet.end(), 0);
  const AnimatorState& s = layer.states[static_cast<size_t>(p.state)];
  if (!s.clip) return;
  const float t = clipTime(s, p.time);
  for (size_t i = 0; i < s.clip->tracks.size(); ++i) {
    const PartTrack& track = s.clip->tracks[i];
    Pose& out = poses[static_cast<size_t>(s.trackPart[i])];
    if (!track.position.empty()) {
      out.position = sampleKeys(track.position, t);
      out.channels |= kPosition;
    }
    if (!track.rotation.empty()) {
      out.rotation = sampleKeys(track.rotation, t);
      out.channels |= kRotation;
    }
    if (!track.scale.empty()) {
      out.scale = sampleKeys(track.scale, t);
      out.channels |= kScale;
    }
  }
  for (size_t i = 0; i < s.clip->curves.size(); ++i) {
    const auto param = static_cast<size_t>(s.curveParameter[i]);
    curves[param] = sampleKeys(s.clip->curves[i].keys, t);
    curveSet[param] = 1;
  }
}

void Animator::applyPose() {
  const AnimatorController& c = *bound_;
  // Starting from rest, not from the part's present transform, keeps blends from piling up frame
  // after frame.
  for (size_t i = 0; i < parts_.size(); ++i) result_[i] = parts_[i].rest;
  for (int p : c.curveDrivenParameters) curveResult_[static_cast<size_t>(p)] = c.parameters[static_cast<size_t>(p)].number;

  // Later layers go over earlier ones: from rest at x = 0, a full layer at 4 and then one of
  // weight 0.25 at 8 give 4, then 5.
  for (size_t li = 0; li < layers_.size(); ++li) {
    const LayerRun& run = layers_[li];
    const AnimatorLayer& layer = c.layers[li];
    if (run.weight <= 0) continue;
    samplePlaying(layer, run.current, poseA_, curveA_, curveSetA_);
    if (run.fading) {
      // The cross-fade: what only one side moves blends against the rest pose (or default).
      samplePlaying(layer, run.next, poseB_, curveB_, curveSetB_);
      const float f = std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
      for (size_t i = 0; i < parts_.size(); ++i) {
        Pose& a = poseA_[i];
        const Pose& b = poseB_[i];
        const Pose& rest = parts_[i].rest;
        // With the rest at 0, an outgoing x of 2 that the incoming clip lacks fades to 1.5 at f =
        // 0.25. A channel neither side moves stays unmarked and leaves the lower layers' value
        // alone.
        const std::uint8_t both = a.channels | b.channels;
        if (both & kPosition)
          a.position = lerp(a.channels & kPosition ? a.position : rest.position,
                            b.channels & kPosition ? b.position : rest.position, f);
        if (both & kRotation)
          a.rotation = lerp(a.channels & kRotation ? a.rotation : rest.rotation,
                            b.channels & kRotation ? b.rotation : rest.rotation, f);
        if (both & kScale)
          a.scale = lerp(a.channels & kScale ? a.scale : rest.scale, b.channels & kScale ? b.scale : rest.scale, f);
        a.channels = both;
      }
      for (int p : c.curveDrivenParameters) {
        const auto i = static_cast<size_t>(p);
        if (!curveSetA_[i] && !curveSetB_[i]) continue;
        const float def = c.parameters[i].number;
        curveA_[i] = lerp(curveSetA_[i] ? curveA_[i] : def, curveSetB_[i] ? curveB_[i] : def, f);
        curveSetA_[i] = 1;
      }
    }
    const float w = run.weight;
    for (size_t i = 0; i < parts_.size(); ++i) {
      const Pose& a = poseA_[i];
      Pose& r = result_[i];
      if (a.channels & kPosition) r.position = lerp(r.position, a.position, w);
      if (a.channels & kRotation) r.rotation = lerp(r.rotation, a.rotation, w);
      if (a.channels & kScale) r.scale = lerp(r.scale, a.scale, w);
    }
    for (int p : c.curveDrivenParameters) {
      const auto i = static_cast<size_t>(p);
      if (curveSetA_[i]) curveResult_[i] = lerp(curveResult_[i], curveA_[i], w);
    }
  }

  for (size_t i = 0; i < parts_.size(); ++i) {
    Object* o = parts_[i].part.get();
    if (!o) continue;
    const Pose& r = result_[i];
    Transform& t = o->transform();
    // `r.channels` is the controller's mask from the rest pose, so a channel no state moves this
    // frame is set back to rest, and channels outside the mask are not written.
    if (r.channels & kPosition) t.setLocalPosition(r.position);
    if (r.channels & kRotation) t.setLocalRotation(r.rotation);
    if (r.channels & kScale) t.setLocalScale(r.scale);
  }
  // Written after transitions were chosen, so conditions see these curve values from the next step
  // on.
  for (int p : c.curveDrivenParameters) params_[static_cast<size_t>(p)].number = curveResult_[static_cast<size_t>(p)];
}

void Animator::fireEvents() {
  if (events_.empty()) return;
  std::vector<PendingEvent> batch;
  // A handler may rebind the animator, which clears `events_`; looping over a separate batch keeps
  // the iteration valid.
  batch.swap(events_);
  for (const PendingEvent& ev : batch) {
    // A handler may switch the animator or its object off: then the rest do not happen.
    if (!isActiveAndEnabled()) break;
    // Recorded before delivery, so an event nobody receives still counts as fired.
    if (AnimationSystem* system = world().system<AnimationSystem>()) system->noteEvent(ev.function);
    int receivers = 0;
    if (ev.argument.isNone()) {
      receivers = object().sendMessage(ev.function);
    } else {
      receivers = object().sendMessage(ev.function, std::span<const Value>(&ev.argument, 1));
      // An operation that takes nothing still hears an event that carries an argument.
      if (receivers == 0) receivers = object().sendMessage(ev.function);
    }
    if (receivers == 0)
      warnOnce("e:" + ev.function, fmt::format("{}: no component has the operation \"{}\" an animation event calls",
                                               object().path(), ev.function));
  }
  // Keep the buffer's storage for the next frame when nothing was queued meanwhile.
  if (events_.empty()) {
    batch.clear();
    events_.swap(batch);
  }
}

}  // namespace engine
