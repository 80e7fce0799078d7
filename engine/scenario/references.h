#pragma once
// Reads and writes what a script's references name in a live world: objects by path, components
// by type, their properties, reflected fields, list elements, vector elements and operation results.

#include <functional>
#include <map>
#include <string>

#include "reflect/value.h"
#include "scenario/syntax.h"

namespace engine {
class World;
class Object;
class Component;
struct FieldInfo;
}

namespace engine::scenario {

class Extensions;

// The values `let` remembered, by name.
using Variables = std::map<std::string, Value, std::less<>>;

class RefEvaluator {
 public:
  RefEvaluator(World& world, const Extensions& ext, const Variables& vars);

  // What REF reads; something gone (destroyed, an empty field, no such component) reads as none.
  // A path that names no object is a script error unless `missingIsNone`.
  Value read(const Ref& ref, bool missingIsNone = false);
  // Writes `v` where REF points (fields, writable properties, built-ins).
  void write(const Ref& ref, const Value& v);
  // Runs the operation REF ends in and returns what it returned.
  Value call(const Ref& ref);
  // The value a VALUE stands for.
  Value value(const ValueExpr& v);
  // What `expect`, `until` and `let` read.
  Value subject(const Subject& s, bool missingIsNone = false);

 private:
  enum class Use { Read, Call, Write };
  // One point of the walk along a reference: what it reads and, where writable, how to write it.
  struct Place {
    Value value;
    std::function<void(const Value&)> write;
    std::string what;  // the reference so far, for messages
  };

  Place walk(const Ref& ref, Use use, bool missingIsNone);
  Place head(const Ref& ref, bool missingIsNone);
  Place objectStep(const Place& at, Object& o, const Step& s);
  Place componentStep(const Place& at, Component& c, const Step& s, Use use, bool last);
  Place valueStep(const Place& at, const Step& s);
  Value callOperation(Component& c, const Step& s, const std::string& what, Use use, bool last);
  Value forField(const FieldInfo& f, ValueKind kind, const Value& v);

  World& world_;
  const Extensions& ext_;
  const Variables& vars_;
};

}  // namespace engine::scenario
