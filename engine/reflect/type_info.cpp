/*
 * Finds a type's fields and operations by name, and runs an operation once its arguments fit. A
 * failed lookup gives null or false, while callOp throws Error before the operation is entered.
 * Operations are told apart by name and argument count together, so one name can serve several
 * counts.
 */
#include "reflect/type_info.h"

#include <fmt/format.h>

#include "core/error.h"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n, size_t arity) const {
  for (const auto& o : ops)
    if (o.name == n && o.params.size() == arity) return &o;
  return nullptr;
}

bool TypeInfo::hasOp(std::string_view n) const {
  for (const auto& o : ops)
    if (o.name == n) return true;
  return false;
}

Value callOp(const OpInfo& op, Component& target, std::span<const Value> args) {
  if (args.size() != op.params.size())
    throw Error(fmt::format("{} takes {} argument(s), got {}", op.name, op.params.size(), args.size()));
  // The operation gets this copy, in which only Float parameters are rewritten: an int 3 passed
  // for a Float arrives as 3.0f.
  std::vector<Value> converted(args.begin(), args.end());
  for (size_t i = 0; i < args.size(); ++i) {
    ValueKind want = op.params[i];
    const Value& a = args[i];
    bool ok = false;
    switch (want) {
      case ValueKind::Int: ok = a.is<int>(); break;
      case ValueKind::Float: {
        float f;
        ok = a.toFloat(f);
        if (ok) converted[i] = f;
        break;
      }
      case ValueKind::Bool: ok = a.is<bool>(); break;
      case ValueKind::String: ok = a.is<std::string>(); break;
      // None is accepted as an empty reference, here and for components below.
      case ValueKind::Object: ok = a.is<Handle<Object>>() || a.is<std::monostate>(); break;
      case ValueKind::Component: ok = a.is<Handle<Component>>() || a.is<std::monostate>(); break;
      default: ok = true; break;
    }
    if (!ok)
      throw Error(fmt::format("argument {} of {} must be {}, got {}", i + 1, op.name, kindName(want),
                              a.describe()));
  }
  return op.call(target, converted);
}

}  // namespace engine
