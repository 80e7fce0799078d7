/*
 * Carries out a component's requests through its object and that object's world. Enable changes
 * become notifications, while delayed calls and routines go to the world's own schedulers with
 * this component as owner. The object and type pointers start null, so attach must run before
 * these methods are used.
 */
#include "scene/component.h"

#include "core/world.h"
#include "log/log.h"
#include "reflect/type_info.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::typeName() const { return type_->name; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the notification, so a callback that sets the same value again returns at once
  // instead of notifying twice.
  enabled_ = on;
  // On an object that is not live or is inactive, only the flag changes.
  if (!object_->live() || !object_->activeInHierarchy()) return;
  if (on) world().notifyEnable(*this);
  else world().notifyDisable(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

namespace {
const OpInfo* delayedOp(const Component& c, std::string_view name) {
  // The lookup asks for zero arguments; a miss is logged and the null result makes both invoke
  // methods schedule nothing.
  const OpInfo* op = c.type().op(name, 0);
  if (!op)
    log::error("delayed call '{}' is not an operation of {} (on {})", name, c.typeName(), c.object().path());
  return op;
}
}  // namespace

void Component::invoke(std::string_view name, float delay) {
  if (const OpInfo* op = delayedOp(*this, name))
    world().delayedCalls().schedule(*this, *op, world().time().time, delay, 0, false);
}

void Component::invokeRepeating(std::string_view name, float delay, float interval) {
  if (const OpInfo* op = delayedOp(*this, name))
    world().delayedCalls().schedule(*this, *op, world().time().time, delay, interval, true);
}

void Component::cancelInvoke(std::string_view name) { world().delayedCalls().cancel(*this, name); }
void Component::cancelInvoke() { world().delayedCalls().cancelAll(*this); }
bool Component::isInvoking(std::string_view name) const { return world().delayedCalls().isPending(*this, name); }

RoutineHandle Component::startRoutine(Routine routine) {
  return world().routines().start(*this, std::move(routine));
}
void Component::stopRoutine(const RoutineHandle& h) { world().routines().stop(h); }
void Component::stopAllRoutines() { world().routines().stopAll(*this); }

}  // namespace engine
