#pragma once
// What the engine knows of a component type: its name, how to make one, its fields and the
// operations data may call. One declaration per type (its static `reflect`) fills it.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "reflect/value.h"

namespace engine {

class Component;

struct FieldInfo {
  std::string name;
  ValueKind kind = ValueKind::None;
  ValueKind elementKind = ValueKind::None;      // for lists
  std::type_index refType = typeid(void);        // component or asset type of a reference (or element)
  bool (*acceptsComponent)(const Component*) = nullptr;  // for component references
  std::function<Value(const Component&)> get;
  // Writes the value; on a mismatch leaves the field as it was and explains in `error`.
  std::function<bool(Component&, const Value&, std::string& error)> set;
};

struct OpInfo {
  std::string name;
  std::vector<ValueKind> params;
  ValueKind result = ValueKind::None;
  // Arguments were checked against `params` (ints widen to floats) before the call.
  std::function<Value(Component&, std::span<const Value>)> call;
};

// Callbacks a type overrides; types that override none cost nothing in that pass.
enum Callback : unsigned {
  kPhysicsStep = 1u << 0,
  kFrame = 1u << 1,
  kAfterFrame = 1u << 2,
  kFirstFrame = 1u << 3,
  kCollisionEnter = 1u << 4,
  kCollisionStay = 1u << 5,
  kCollisionExit = 1u << 6,
  kTriggerEnter = 1u << 7,
  kTriggerStay = 1u << 8,
  kTriggerExit = 1u << 9,
  // Not a callback: the type follows its object's transform into a simulation, so the
  // simulation's pose sync looks at the components of moved objects that have one.
  kFollowsMoves = 1u << 10,
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  bool (*isA)(const Component*) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  unsigned callbacks = 0;
  // The type's singleton (its static instance), where it has one.
  std::function<Component*()> singleton;

  const FieldInfo* field(std::string_view n) const;
  // The operation of that name taking `arity` arguments.
  const OpInfo* op(std::string_view n, size_t arity) const;
  bool hasOp(std::string_view n) const;
};

// Converts `args` to what `op` takes (ints widen to floats) and calls it. Throws Error on a
// wrong count or kind.
Value callOp(const OpInfo& op, Component& target, std::span<const Value> args);

}  // namespace engine
