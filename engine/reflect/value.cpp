/*
 * Tells whether a dynamically typed value is empty, reads it as a number and turns it into text.
 * Each answer depends on the alternative the variant holds now, and describe calls itself for the
 * items of a list. callOp relies on toFloat to widen arguments, and on describe and kindName to
 * word its errors.
 */
#include "reflect/value.h"

#include <fmt/format.h>

#include "reflect/asset.h"
#include "scene/component.h"
#include "scene/object.h"

namespace engine {

// A handle that tests false or a null asset pointer counts as none, just like an unset value.
// False, 0, an empty string and an empty list are values and do not.
bool Value::isNone() const {
  if (is<std::monostate>()) return true;
  if (auto h = tryAs<Handle<Object>>()) return !*h;
  if (auto h = tryAs<Handle<Component>>()) return !*h;
  if (auto a = tryAs<std::shared_ptr<Asset>>()) return !*a;
  return false;
}

// A bool is not a number here, and `out` is left untouched on failure. Large ints lose precision:
// 16777217 becomes 16777216.
bool Value::toFloat(float& out) const {
  if (auto f = tryAs<float>()) { out = *f; return true; }
  if (auto i = tryAs<int>()) { out = static_cast<float>(*i); return true; }
  return false;
}

std::string Value::describe() const {
  // std::visit needs a callable match for every alternative of Storage, so a type added there
  // needs an overload here.
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
    std::string operator()(const glm::vec2& a) const { return fmt::format("({}, {})", a.x, a.y); }
    std::string operator()(const glm::vec3& a) const { return fmt::format("({}, {}, {})", a.x, a.y, a.z); }
    std::string operator()(const glm::vec4& a) const {
      return fmt::format("({}, {}, {}, {})", a.x, a.y, a.z, a.w);
    }
    std::string operator()(const glm::quat& q) const {
      return fmt::format("quat({}, {}, {}, {})", q.w, q.x, q.y, q.z);
    }
    std::string operator()(const Handle<Object>& h) const { return h ? h->path() : "none"; }
    std::string operator()(const Handle<Component>& h) const {
      return h ? fmt::format("{}:{}", h->object().path(), h->typeName()) : "none";
    }
    std::string operator()(const std::shared_ptr<Asset>& a) const { return a ? a->path() : "none"; }
    std::string operator()(const ValueList& l) const {
      std::string s = "[";
      // The separator precedes each item but the first, so ints 1 and 2 read [1, 2] and an empty
      // list reads [].
      for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].describe();
      return s + "]";
    }
  };
  return std::visit(Visitor{}, v);
}

const char* kindName(ValueKind k) {
  switch (k) {
    case ValueKind::None: return "none";
    case ValueKind::Bool: return "bool";
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::String: return "string";
    case ValueKind::Vec2: return "vector2";
    case ValueKind::Vec3: return "vector3";
    case ValueKind::Vec4: return "vector4";
    case ValueKind::Quat: return "rotation";
    case ValueKind::Object: return "object reference";
    case ValueKind::Component: return "component reference";
    case ValueKind::Asset: return "asset reference";
    case ValueKind::List: return "list";
  }
  // Reached only by a number cast to ValueKind that matches no enumerator.
  return "?";
}

}  // namespace engine
