#pragma once
// A dynamically typed value: what reflected fields hold, what data and scripts pass to
// operations, and what the inspector shows.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/handle.h"

namespace engine {

class Object;
class Component;
class Asset;

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  using Storage = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3,
                               glm::vec4, glm::quat, Handle<Object>, Handle<Component>,
                               std::shared_ptr<Asset>, ValueList>;
  Storage v;

  Value() = default;
  template <typename T>
    requires std::is_constructible_v<Storage, T&&>
  Value(T&& x) : v(std::forward<T>(x)) {}
  Value(const char* s) : v(std::string(s)) {}

  bool isNone() const;
  template <typename T> bool is() const { return std::holds_alternative<T>(v); }
  template <typename T> const T& as() const { return std::get<T>(v); }
  template <typename T> const T* tryAs() const { return std::get_if<T>(&v); }

  // A number as float (ints widen); false when the value is not a number.
  bool toFloat(float& out) const;
  // Readable text for messages and the inspector.
  std::string describe() const;
};

// The kinds a field or parameter declares.
enum class ValueKind { None, Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Object, Component, Asset, List };

const char* kindName(ValueKind k);

}  // namespace engine
