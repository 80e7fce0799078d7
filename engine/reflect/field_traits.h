/*
 * Converts between C++ members and Value, with the FieldTraits specialisation picked at compile
 * time from the member's type. Reflector calls get to read a member and set to write it; a failed
 * set returns false with the reason in err. Lists convert element by element through the same
 * traits, so they can nest. RefTraits adds which component or asset type a reference may name,
 * looking through lists to their elements.
 */
#pragma once
// How a C++ member type maps to a reflected value: one specialisation per supported kind.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "reflect/asset.h"
#include "reflect/value.h"
#include "scene/component.h"
#include "scene/object.h"

namespace engine {

template <typename M, typename = void>
struct FieldTraits;  // an unsupported member type fails to compile here

// Uses FieldTraits<M>::kind although FieldTraits<M> derives from this class and is still
// incomplete at that point; it works because member bodies are instantiated only when used, by
// which time kind is known.
template <typename M>
struct PlainTraits {
  static Value get(const M& m) { return Value(m); }
  static bool set(M& m, const Value& v, std::string& err) {
    if (auto p = v.tryAs<M>()) { m = *p; return true; }
    err = fmt::format("expected {}, got {}", kindName(FieldTraits<M>::kind), v.describe());
    return false;
  }
};

template <> struct FieldTraits<bool> : PlainTraits<bool> { static constexpr ValueKind kind = ValueKind::Bool; };
template <> struct FieldTraits<int> : PlainTraits<int> { static constexpr ValueKind kind = ValueKind::Int; };
template <> struct FieldTraits<std::string> : PlainTraits<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
};
template <> struct FieldTraits<glm::vec2> : PlainTraits<glm::vec2> { static constexpr ValueKind kind = ValueKind::Vec2; };
template <> struct FieldTraits<glm::vec3> : PlainTraits<glm::vec3> { static constexpr ValueKind kind = ValueKind::Vec3; };
template <> struct FieldTraits<glm::vec4> : PlainTraits<glm::vec4> { static constexpr ValueKind kind = ValueKind::Vec4; };
template <> struct FieldTraits<glm::quat> : PlainTraits<glm::quat> { static constexpr ValueKind kind = ValueKind::Quat; };

template <>
struct FieldTraits<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static Value get(float m) { return Value(m); }
  static bool set(float& m, const Value& v, std::string& err) {
    // The conversion is left to Value::toFloat rather than tryAs, so that function decides which
    // kinds may fill a float.
    if (v.toFloat(m)) return true;
    err = fmt::format("expected float, got {}", v.describe());
    return false;
  }
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr ValueKind kind = ValueKind::Int;
  // Enums travel as their number, so renumbering the enumerators changes what stored data means.
  static Value get(E m) { return Value(static_cast<int>(m)); }
  static bool set(E& m, const Value& v, std::string& err) {
    if (auto p = v.tryAs<int>()) { m = static_cast<E>(*p); return true; }
    err = fmt::format("expected int, got {}", v.describe());
    return false;
  }
};

template <>
struct FieldTraits<Handle<Object>> {
  static constexpr ValueKind kind = ValueKind::Object;
  static Value get(const Handle<Object>& m) { return Value(m); }
  static bool set(Handle<Object>& m, const Value& v, std::string& err) {
    // No value clears the reference and counts as success, as does an empty component handle
    // below.
    if (v.is<std::monostate>()) { m.reset(); return true; }
    if (auto p = v.tryAs<Handle<Object>>()) { m = *p; return true; }
    // A component stands for its object, as a drag of a component onto an object slot would.
    if (auto c = v.tryAs<Handle<Component>>()) { m = *c ? &(*c)->object() : nullptr; return true; }
    err = fmt::format("expected an object reference, got {}", v.describe());
    return false;
  }
};

template <typename T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr ValueKind kind = ValueKind::Component;
  static std::type_index refType() { return typeid(T); }
  static bool accepts(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
  static Value get(const Handle<T>& m) { return Value(Handle<Component>(m.get())); }
  static bool set(Handle<T>& m, const Value& v, std::string& err) {
    if (v.is<std::monostate>()) { m.reset(); return true; }
    if (auto p = v.tryAs<Handle<Component>>()) {
      if (!*p) { m.reset(); return true; }
      // The static type is only Component here, so the run-time cast is what keeps a wrong type
      // out; on a mismatch the field keeps its old reference.
      if (T* t = dynamic_cast<T*>(p->get())) { m = t; return true; }
      err = fmt::format("{} is not of the field's component type", v.describe());
      return false;
    }
    if (auto o = v.tryAs<Handle<Object>>()) {
      if (!*o) { m.reset(); return true; }
      // An object may stand in for its component: given a car object, a Handle<Vehicle> field
      // takes the Vehicle found on it.
      if (T* t = (*o)->template getComponent<T>()) { m = t; return true; }
      err = fmt::format("object {} has no component of the field's type", (*o)->path());
      return false;
    }
    err = fmt::format("expected a component reference, got {}", v.describe());
    return false;
  }
};

template <typename T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static constexpr ValueKind kind = ValueKind::Asset;
  static std::type_index refType() { return typeid(T); }
  // Value holds a shared_ptr to a non-const Asset, so the const of a shared_ptr<const T> field is
  // cast away here; set puts it back through its cast to T.
  static Value get(const std::shared_ptr<T>& m) { return Value(std::static_pointer_cast<Asset>(std::const_pointer_cast<std::remove_const_t<T>>(m))); }
  static bool set(std::shared_ptr<T>& m, const Value& v, std::string& err) {
    if (v.is<std::monostate>()) { m.reset(); return true; }
    if (auto p = v.tryAs<std::shared_ptr<Asset>>()) {
      if (!*p) { m.reset(); return true; }
      if (auto t = std::dynamic_pointer_cast<T>(*p)) { m = t; return true; }
      err = fmt::format("asset {} is not of the field's asset type", (*p)->path());
      return false;
    }
    err = fmt::format("expected an asset path, got {}", v.describe());
    return false;
  }
};

template <typename E>
struct FieldTraits<std::vector<E>> {
  static constexpr ValueKind kind = ValueKind::List;
  static constexpr ValueKind elementKind = FieldTraits<E>::kind;
  static Value get(const std::vector<E>& m) {
    ValueList l;
    l.reserve(m.size());
    for (const auto& e : m) l.push_back(FieldTraits<E>::get(e));
    return Value(std::move(l));
  }
  // Fills a separate list and moves it in only once every element has converted, so a bad element
  // cannot leave half a list behind. Errors gain the index: a bad third element reads [2]: and its
  // reason, and nested lists stack them, as in [1]: [0]:.
  static bool set(std::vector<E>& m, const Value& v, std::string& err) {
    auto p = v.tryAs<ValueList>();
    if (!p) {
      err = fmt::format("expected a list, got {}", v.describe());
      return false;
    }
    std::vector<E> out(p->size());
    for (size_t i = 0; i < p->size(); ++i) {
      // vector<bool> packs its elements and hands out proxies, which cannot bind to the bool& that
      // set takes, hence the local.
      if constexpr (std::is_same_v<E, bool>) {
        bool b{};
        if (!FieldTraits<bool>::set(b, (*p)[i], err)) { err = fmt::format("[{}]: {}", i, err); return false; }
        out[i] = b;
      } else if (!FieldTraits<E>::set(out[i], (*p)[i], err)) {
        err = fmt::format("[{}]: {}", i, err);
        return false;
      }
    }
    m = std::move(out);
    return true;
  }
};

// Reference type and acceptance test of a member type or of its list elements.
template <typename M> struct RefTraits {
  // A void type and a null test mark a member that carries no component or asset reference.
  static std::type_index refType() { return typeid(void); }
  static constexpr bool (*accepts)(const Component*) = nullptr;
};
template <typename T>
  requires std::is_base_of_v<Component, T>
struct RefTraits<Handle<T>> {
  static std::type_index refType() { return typeid(T); }
  static constexpr bool (*accepts)(const Component*) = &FieldTraits<Handle<T>>::accepts;
};
template <typename T>
  requires std::is_base_of_v<Asset, T>
struct RefTraits<std::shared_ptr<T>> {
  static std::type_index refType() { return typeid(T); }
  static constexpr bool (*accepts)(const Component*) = nullptr;
};
// Inheriting from the element's traits lets a vector<Handle<T>>, however deeply nested, report T
// and its test.
template <typename E> struct RefTraits<std::vector<E>> : RefTraits<E> {};

}  // namespace engine
