/*
 * Builds one TypeInfo per component class and finds it again by name or by C++ type. Most of an
 * entry comes from the class itself: a factory, a type test, a mask of its callbacks and whatever
 * its static reflect declares. The name map owns the entries and the type map only points at them,
 * so both must be filled together.
 */
#pragma once
// Every component type the engine can make by name. Each concern registers its own types
// (`registerCoreTypes`, the physics types, the game's types) into the world's registry.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/error.h"
#include "reflect/reflector.h"

namespace engine {

template <typename T>
concept Reflected = requires(Reflector<T>& r) { T::reflect(r); };

// The type of &T::onFrame names the class that declares the function, not T. It therefore equals
// the Component signature only while nothing between Component and T overrides it, and an override
// inherited from a middle class counts too. CombineChildren, for one, overrides onFirstFrame and
// so gets kFirstFrame.
template <typename T>
constexpr unsigned callbacksOf() {
  using Plain = void (Component::*)();
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), Plain>) m |= kPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::onFrame), Plain>) m |= kFrame;
  if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), Plain>) m |= kAfterFrame;
  if constexpr (!std::is_same_v<decltype(&T::onFirstFrame), Plain>) m |= kFirstFrame;
  using OnCollision = void (Component::*)(const Collision&);
  using OnTrigger = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), OnCollision>) m |= kCollisionEnter;
  if constexpr (!std::is_same_v<decltype(&T::onCollisionStay), OnCollision>) m |= kCollisionStay;
  if constexpr (!std::is_same_v<decltype(&T::onCollisionExit), OnCollision>) m |= kCollisionExit;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), OnTrigger>) m |= kTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), OnTrigger>) m |= kTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), OnTrigger>) m |= kTriggerExit;
  // Only the presence of a member with this name counts; its value is never read, so declaring it
  // false still sets the bit.
  if constexpr (requires { T::kFollowsMoves; }) m |= kFollowsMoves;
  return m;
}

class TypeRegistry {
 public:
  // Registers T under its game name; T's static reflect (if any) declares fields and operations.
  template <typename T>
  TypeInfo& add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    if (byName_.count(name)) throw Error("component type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    // A dynamic_cast also accepts classes derived from T, and a null pointer gives false.
    info->isA = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    info->callbacks = callbacksOf<T>();
    // Fields and operations are declared before either map is touched, so a reflect that throws
    // leaves the registry unchanged.
    if constexpr (Reflected<T>) {
      Reflector<T> r(*info);
      T::reflect(r);
    }
    TypeInfo& ref = *info;
    byType_[ref.type] = &ref;
    // Moving the unique_ptr leaves the TypeInfo where it is on the heap, so `ref` and the pointer
    // in byType_ stay valid.
    byName_[name] = std::move(info);
    return ref;
  }

  const TypeInfo* find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
  }
  const TypeInfo* find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
  }
  template <typename T>
  const TypeInfo& get() const {
    const TypeInfo* t = find(typeid(T));
    if (!t) throw Error(std::string("component type not registered: ") + typeid(T).name());
    return *t;
  }
  // Every registered type, by name.
  std::vector<const TypeInfo*> all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [n, t] : byName_) out.push_back(t.get());
    return out;
  }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine
