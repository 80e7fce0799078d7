#pragma once
// The one declaration a component type makes of itself:
//
//   static void reflect(Reflector<GameManager>& r) {
//     r.field("playerHealth", &GameManager::playerHealth);
//     r.op("ReducePlayerHealth", &GameManager::ReducePlayerHealth);
//     r.singleton(&GameManager::instance);
//   }
//
// It serves the scene loader, template copies, delayed calls, messages, scenario scripts and
// the inspector alike.

#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "reflect/field_traits.h"
#include "reflect/type_info.h"

namespace engine {

template <typename A> struct ParamTraits;
template <> struct ParamTraits<int> {
  static constexpr ValueKind kind = ValueKind::Int;
  static int from(const Value& v) { return v.as<int>(); }
};
template <> struct ParamTraits<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static float from(const Value& v) { float f = 0; v.toFloat(f); return f; }
};
template <> struct ParamTraits<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static bool from(const Value& v) { return v.as<bool>(); }
};
template <> struct ParamTraits<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
  static std::string from(const Value& v) { return v.as<std::string>(); }
};
template <> struct ParamTraits<Handle<Object>> {
  static constexpr ValueKind kind = ValueKind::Object;
  static Handle<Object> from(const Value& v) {
    auto p = v.tryAs<Handle<Object>>();
    return p ? *p : Handle<Object>();
  }
};
template <typename A> struct ParamTraits<const A&> : ParamTraits<A> {};

template <typename R> constexpr ValueKind resultKind() {
  if constexpr (std::is_void_v<R>) return ValueKind::None;
  else return FieldTraits<std::decay_t<R>>::kind;
}

template <typename T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  // A field data may set and scripts may read and write, under its game name.
  template <typename M>
  Reflector& field(std::string name, M T::*member) {
    return field(std::move(name), [member](auto& t) -> auto& { return t.*member; });
  }

  // A field kept inside a value record of the component, under its own game name: `at` is
  // a generic lambda giving the member, `[](auto& t) -> auto& { return t.config.delay; }`.
  template <typename F>
    requires std::is_invocable_v<F, T&> && std::is_invocable_v<F, const T&>
  Reflector& field(std::string name, F at) {
    using M = std::remove_cvref_t<std::invoke_result_t<F, T&>>;
    using Traits = FieldTraits<M>;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = Traits::kind;
    if constexpr (Traits::kind == ValueKind::List) f.elementKind = Traits::elementKind;
    f.refType = RefTraits<M>::refType();
    f.acceptsComponent = RefTraits<M>::accepts;
    f.get = [at](const Component& c) { return Traits::get(at(static_cast<const T&>(c))); };
    f.set = [at](Component& c, const Value& v, std::string& err) { return Traits::set(at(static_cast<T&>(c)), v, err); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // The same, with a rule its values must keep (as below).
  template <typename F, typename M>
    requires std::is_invocable_v<F, T&> && std::is_same_v<std::remove_cvref_t<std::invoke_result_t<F, T&>>, M>
  Reflector& field(std::string name, F at, std::string (*rule)(const M&)) {
    field(std::move(name), at);
    info_.fields.back().set = [at, rule](Component& c, const Value& v, std::string& err) {
      M candidate = at(static_cast<T&>(c));
      if (!FieldTraits<M>::set(candidate, v, err)) return false;
      err = rule(candidate);
      if (!err.empty()) return false;
      at(static_cast<T&>(c)) = std::move(candidate);
      return true;
    };
    return *this;
  }

  // A field whose values must keep `rule` (reflect/field_rules.h): a value that breaks it is
  // refused with the rule's reason and the field keeps what it held.
  template <typename M>
  Reflector& field(std::string name, M T::*member, std::string (*rule)(const M&)) {
    using Traits = FieldTraits<M>;
    field(std::move(name), member);
    info_.fields.back().set = [member, rule](Component& c, const Value& v, std::string& err) {
      M candidate = static_cast<T&>(c).*member;
      if (!Traits::set(candidate, v, err)) return false;
      err = rule(candidate);
      if (!err.empty()) return false;
      static_cast<T&>(c).*member = std::move(candidate);
      return true;
    };
    return *this;
  }

  // An operation data may call by name: delayed calls, buttons, animation events, messages.
  template <typename C, typename R, typename... A>
    requires std::is_base_of_v<C, T>
  Reflector& op(std::string name, R (C::*fn)(A...)) {
    addOp<R, A...>(std::move(name), [fn](T& t, A... a) -> R { return (t.*fn)(std::forward<A>(a)...); });
    return *this;
  }
  template <typename C, typename R, typename... A>
    requires std::is_base_of_v<C, T>
  Reflector& op(std::string name, R (C::*fn)(A...) const) {
    addOp<R, A...>(std::move(name), [fn](T& t, A... a) -> R { return (t.*fn)(std::forward<A>(a)...); });
    return *this;
  }

  // Takes every field and operation of a reflected base type.
  template <typename B>
    requires std::is_base_of_v<B, T>
  Reflector& base() {
    TypeInfo tmp;
    Reflector<B> rb(tmp);
    B::reflect(rb);
    for (auto& f : tmp.fields) info_.fields.push_back(std::move(f));
    for (auto& o : tmp.ops) info_.ops.push_back(std::move(o));
    return *this;
  }

  // The static instance scripts mean by the bare type name.
  template <typename P>
  Reflector& singleton(P* instance) {
    info_.singleton = [instance]() -> Component* {
      if constexpr (std::is_pointer_v<P>) return *instance;
      else return instance->get();
    };
    return *this;
  }

 private:
  template <typename R, typename... A, typename F>
  void addOp(std::string name, F f) {
    OpInfo o;
    o.name = std::move(name);
    o.params = {ParamTraits<A>::kind...};
    o.result = resultKind<R>();
    o.call = [f](Component& c, std::span<const Value> args) -> Value {
      return invokeWith<R, A...>(f, static_cast<T&>(c), args, std::index_sequence_for<A...>{});
    };
    info_.ops.push_back(std::move(o));
  }

  template <typename R, typename... A, typename F, size_t... I>
  static Value invokeWith(F& f, T& t, std::span<const Value> args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      f(t, ParamTraits<A>::from(args[I])...);
      return Value();
    } else {
      return FieldTraits<std::decay_t<R>>::get(f(t, ParamTraits<A>::from(args[I])...));
    }
  }

  TypeInfo& info_;
};

}  // namespace engine
