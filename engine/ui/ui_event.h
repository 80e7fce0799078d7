#pragma once
// Callbacks set in data and in code, fired by buttons (click), sliders (value change) and
// game events. In data each binding is one string naming a component and an operation:
//
//   "onClick": ["/Menu:UIManagerCustom.PlayButton", "..:AudioSource.Play", "/GM:GameManager.ReducePlayerHealth(10)"]
//
// PATH is an object path, absolute ("/Root/Child") or relative to the widget's object ("."
// itself, ".." its parent, "Child/Grandchild"); TYPE a registered component type; OP one of its
// operations; the optional argument an int, float, true/false or a "quoted string". A binding
// without an argument to an operation taking one float receives the event's value (a slider's).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reflect/field_traits.h"
#include "reflect/value.h"

namespace engine {

class Component;
class Object;

struct OpBinding {
  std::string text;  // as written in data
  std::string path;
  std::string type;
  std::string op;
  std::optional<Value> arg;

  // Parses `text`; throws Error saying what is wrong with it.
  static OpBinding parse(std::string_view text);
  // The target component seen from `owner`, or null with the reason in `why`.
  Component* resolve(const Object& owner, std::string& why) const;
};

class UiEvent {
 public:
  // Data bindings, called first, in order.
  std::vector<OpBinding> bindings;

  // Code listeners, called after the bindings; the id removes one again.
  int addListener(std::function<void()> fn);
  int addListener(std::function<void(float)> fn);
  void removeListener(int id);
  void removeAllListeners();
  size_t listenerCount() const { return listeners_.size(); }

  // Calls every binding and listener; `owner` anchors relative paths and names the event in
  // errors. A failing binding is logged and the rest still run.
  void invoke(const Object& owner, std::optional<float> value = std::nullopt) const;
  // Problems with the bindings seen from `owner` (unknown objects, types, operations).
  std::vector<std::string> check(const Object& owner) const;

 private:
  struct Listener {
    int id;
    std::function<void(float)> fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

// Data see a UiEvent as its list of binding strings; listeners set in code are not copied.
template <>
struct FieldTraits<UiEvent> {
  static constexpr ValueKind kind = ValueKind::List;
  static constexpr ValueKind elementKind = ValueKind::String;
  static Value get(const UiEvent& e);
  static bool set(UiEvent& e, const Value& v, std::string& err);
};

}  // namespace engine
