/*
 * Resolves parsed references against the live world, to read a value, set one or call an
 * operation. head() finds the starting object, component or built-in, and walk() applies the steps
 * one after another, choosing the step method by the kind of value reached so far. Each stage
 * gives a Place: the value, the text that names it in messages and, where it can be set, a
 * function that writes it. A vector part writes through the function of the Place before it, so
 * setting it ends in the setter of the whole vector. Call arguments may start walks of their own.
 */
#include "scenario/references.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/world.h"
#include "reflect/type_info.h"
#include "scenario/builtins.h"
#include "scenario/extensions.h"
#include "scene/component.h"
#include "scene/object.h"
#include "store/preference_store.h"

namespace engine::scenario {
namespace {

// Gives the kind with its article, to fit after "is" in messages. std::visit needs an overload for
// each kind a Value can hold, so a new kind needs a line here.
const char* valueKindName(const Value& v) {
  struct V {
    const char* operator()(std::monostate) const { return "none"; }
    const char* operator()(bool) const { return "a bool"; }
    const char* operator()(int) const { return "an int"; }
    const char* operator()(float) const { return "a float"; }
    const char* operator()(const std::string&) const { return "a string"; }
    const char* operator()(const glm::vec2&) const { return "a vector2"; }
    const char* operator()(const glm::vec3&) const { return "a vector3"; }
    const char* operator()(const glm::vec4&) const { return "a vector4"; }
    const char* operator()(const glm::quat&) const { return "a rotation"; }
    const char* operator()(const Handle<Object>&) const { return "an object"; }
    const char* operator()(const Handle<Component>&) const { return "a component"; }
    const char* operator()(const std::shared_ptr<Asset>&) const { return "an asset"; }
    const char* operator()(const ValueList&) const { return "a list"; }
  };
  return std::visit(V{}, v.v);
}

bool toBool(const Value& v, const std::string& what) {
  if (auto b = v.tryAs<bool>()) return *b;
  throw ScriptError(fmt::format("{} takes true or false, got {}", what, v.describe()));
}

std::string toString(const Value& v, const std::string& what) {
  if (auto s = v.tryAs<std::string>()) return *s;
  throw ScriptError(fmt::format("{} takes a string, got {}", what, v.describe()));
}

// Scripts have no vector literal, so a vector comes from a reference or a variable, as in `set
// /A.position = /B.position`. The message points to the other way, part by part.
glm::vec3 toVec3(const Value& v, const std::string& what) {
  if (auto p = v.tryAs<glm::vec3>()) return *p;
  throw ScriptError(fmt::format("{} takes a vector3, got {} (set .x, .y and .z one by one)", what, v.describe()));
}

// The index of a vector part, or -1.
int partIndex(std::string_view name, int size, bool colour) {
  static constexpr std::string_view xyzw[] = {"x", "y", "z", "w"};
  static constexpr std::string_view rgba[] = {"r", "g", "b", "a"};
  // Stopping at `size` keeps `z` from being a part of a vector2.
  for (int i = 0; i < size; ++i)
    if (name == xyzw[i] || (colour && name == rgba[i])) return i;
  return -1;
}

// Elements (.x .y .z .w) of a vector value: read and, through the vector's own place, written.
template <typename V>
bool vectorPart(const Value& at, const std::string& name, std::function<void(const Value&)> writeWhole,
                Value& out, std::function<void(const Value&)>& write, const std::string& what) {
  // False means the value is not a V and the caller can try the next type. Once the type fits, an
  // unknown part throws instead.
  auto vec = at.tryAs<V>();
  if (!vec) return false;
  constexpr int n = V::length();
  int i = partIndex(name, n, n == 4);
  if (i < 0)
    throw ScriptError(fmt::format("{} is {}; it has {}", what, valueKindName(at),
                                  n == 2 ? ".x .y" : n == 3 ? ".x .y .z" : ".x .y .z .w (or .r .g .b .a)"));
  out = Value((*vec)[i]);
  if (writeWhole) {
    // Setting one part writes the whole vector: with a position of (1, 2, 5), `set /A.position.y =
    // 3` copies it, changes element 1 and writes (1, 3, 5). The other parts are those the walk
    // saw, so write() runs this right after walking.
    write = [writeWhole, whole = *vec, i, what](const Value& v) {
      float f = 0;
      if (!v.toFloat(f)) throw ScriptError(fmt::format("{}.{} takes a number, got {}", what, "xyzw"[i], v.describe()));
      V changed = whole;
      changed[i] = f;
      writeWhole(Value(changed));
    };
  }
  return true;
}

// Walks live components of `type` in scene order until `stop` says so; returns the one it
// stopped at. Stops early, so `Type` costs a short walk rather than a list of every one.
template <typename F>
Component* findInScene(const Object& o, const TypeInfo& type, F& stop) {
  // An object's own components come before those of its children, and one child's subtree is
  // finished before the next begins. `stop` is asked only about components of the type, and goes
  // by reference so that any state in it lasts through the recursion.
  for (const auto& c : o.components())
    if (type.isA(c.get()) && stop(c.get())) return c.get();
  for (size_t i = 0; i < o.childCount(); ++i)
    if (Component* c = findInScene(*o.child(i), type, stop)) return c;
  return nullptr;
}
template <typename F>
Component* findInScene(const World& world, const TypeInfo& type, F stop) {
  for (const auto& root : world.roots())
    if (Component* c = findInScene(*root, type, stop)) return c;
  return nullptr;
}

// Joins the first `count` segments: {"A", "B"} with 1 gives "/A".
std::string pathText(const std::vector<std::string>& segments, size_t count) {
  std::string s;
  for (size_t i = 0; i < count; ++i) s += "/" + segments[i];
  return s;
}

}  // namespace

RefEvaluator::RefEvaluator(World& world, const Extensions& ext, const Variables& vars)
    : world_(world), ext_(ext), vars_(vars) {}

// Finds where a reference starts. A missing object is an error unless `missingIsNone` is set. A
// known type with no matching component gives none in either case, but an unknown type name
// throws.
RefEvaluator::Place RefEvaluator::head(const Ref& ref, bool missingIsNone) {
  Place p;
  switch (ref.head) {
    case Ref::Head::Path: {
      p.what = pathText(ref.segments, ref.segments.size());
      Object* o = world_.find(p.what);
      if (!o) {
        if (missingIsNone) return p;
        // Name the part of the path that does exist, so a typo is found at once.
        size_t found = 0;
        while (found + 1 < ref.segments.size() && world_.find(pathText(ref.segments, found + 1))) ++found;
        if (found == 0) throw ScriptError(fmt::format("no object {} in the scene", p.what));
        // With Level present but no Door under it, `/Level/Door/Knob` gives found = 1, and the
        // message says that /Level has no child named "Door".
        throw ScriptError(fmt::format("no object {}: {} has no child named \"{}\"", p.what,
                                      pathText(ref.segments, found), ref.segments[found]));
      }
      p.value = Handle<Object>(o);
      return p;
    }
    case Ref::Head::BuiltIn: {
      p.what = ref.name;
      const BuiltIn* b = findBuiltIn(ref.name, ext_);
      if (!b) throw ScriptError(fmt::format("unknown built-in {}", ref.name));
      p.value = b->get(world_);
      // A built-in without a setter gets no writer, and write() then refuses it.
      if (b->set) p.write = [this, b](const Value& v) { b->set(world_, v); };
      return p;
    }
    case Ref::Head::Type: {
      const TypeInfo* type = world_.types().find(ref.name);
      if (!type) throw ScriptError(fmt::format("unknown component type or built-in '{}'", ref.name));
      p.what = ref.index ? fmt::format("{}[{}]", ref.name, *ref.index) : ref.name;
      Component* c = nullptr;
      if (ref.index) {
        int left = *ref.index;
        // Counts down in scene order: for Type[2] `left` is 2, 1, then 0, and the third component
        // stops the walk. With fewer than three the result is none.
        c = findInScene(world_, *type, [&left](Component*) { return left-- == 0; });
      } else if (type->singleton) {
        // The static instance counts only while it is one of the live components: a stale
        // pointer to a destroyed one reads as none instead of being followed.
        if (Component* s = type->singleton()) c = findInScene(world_, *type, [s](Component* x) { return x == s; });
      } else {
        c = findInScene(world_, *type, [](Component*) { return true; });
      }
      if (c) p.value = Handle<Component>(c);
      return p;
    }
  }
  return p;
}

// `use` decides what none in the middle of a path means. For a root object `/A.parent.name` reads
// as none, while a set or call throws that /A.parent is none.
RefEvaluator::Place RefEvaluator::walk(const Ref& ref, Use use, bool missingIsNone) {
  Place at = head(ref, missingIsNone);
  for (size_t i = 0; i < ref.steps.size(); ++i) {
    const Step& s = ref.steps[i];
    const bool last = i + 1 == ref.steps.size();
    Place next;
    if (at.value.isNone()) {
      if (use != Use::Read) throw ScriptError(fmt::format("{} is none", at.what));
      next.what = at.what;
      return next;
    }
    // A field that holds an object or component goes on with the members of that one. The none
    // test above has to come first, since the handles are dereferenced here.
    if (auto o = at.value.tryAs<Handle<Object>>()) {
      next = objectStep(at, **o, s);
    } else if (auto c = at.value.tryAs<Handle<Component>>()) {
      next = componentStep(at, **c, s, use, last);
    } else {
      next = valueStep(at, s);
    }
    at = std::move(next);
  }
  // Whatever counts as none leaves as the plain empty Value. The writer stays, so a place that is
  // none now can still be set if it has one.
  if (at.value.isNone()) at.value = Value();
  return at;
}

RefEvaluator::Place RefEvaluator::objectStep(const Place& at, Object& o, const Step& s) {
  Place p;
  // The writers below hold this handle and test it before use, because they run after this method
  // has returned and the object may be gone by then.
  Handle<Object> h(&o);
  if (s.kind == Step::Kind::Component) {
    const TypeInfo* type = world_.types().find(s.name);
    if (!type) throw ScriptError(fmt::format("unknown component type '{}'", s.name));
    p.what = at.what + ":" + s.name;
    if (Component* c = o.getComponent(*type)) p.value = Handle<Component>(c);
    return p;
  }
  p.what = at.what + "." + s.name;
  if (s.kind == Step::Kind::Call)
    throw ScriptError(fmt::format("{} is an object; operations are called on its components ({}:Type.{}(...))",
                                  at.what, at.what, s.name));
  // Without this an index on a member such as .name would be ignored without a word.
  if (s.index && s.name != "child")
    throw ScriptError(fmt::format("{} is an object; only .child takes an index", at.what));
  auto gone = [what = p.what] { return ScriptError(fmt::format("{}: the object is gone", what)); };
  if (s.name == "name") {
    p.value = o.name();
    p.write = [h, gone, what = p.what](const Value& v) {
      if (!h) throw gone();
      h->setName(toString(v, what));
    };
  } else if (s.name == "active") {
    // This is the object's own flag, and it can be set. activeInHierarchy below gets no writer, so
    // write() refuses it, as it does child, childCount and parent.
    p.value = o.activeSelf();
    p.write = [h, gone, what = p.what](const Value& v) {
      if (!h) throw gone();
      h->setActive(toBool(v, what));
    };
  } else if (s.name == "activeInHierarchy") {
    p.value = o.activeInHierarchy();
  } else if (s.name == "tag") {
    p.value = o.tag();
    p.write = [h, gone, what = p.what](const Value& v) {
      if (!h) throw gone();
      h->setTag(toString(v, what));
    };
  } else if (s.name == "layer") {
    p.value = o.layer();
    p.write = [h, gone, what = p.what](const Value& v) {
      if (!h) throw gone();
      auto i = v.tryAs<int>();
      if (!i || *i < 0 || *i > 31) throw ScriptError(fmt::format("{} takes a layer from 0 to 31, got {}", what, v.describe()));
      h->setLayer(*i);
    };
  } else if (s.name == "position") {
    p.value = o.transform().position();
    p.write = [h, gone, what = p.what](const Value& v) {
      if (!h) throw gone();
      h->transform().setPosition(toVec3(v, what));
    };
  } else if (s.name == "localPosition") {
    p.value = o.transform().localPosition();
    p.write = [h, gone, what = p.what](const Value& v) {
      if (!h) throw gone();
      h->transform().setLocalPosition(toVec3(v, what));
    };
  } else if (s.name == "eulerAngles") {
    p.value = o.transform().eulerAngles();
    p.write = [h, gone, what = p.what](const Value& v) {
      if (!h) throw gone();
      h->transform().setEulerAngles(toVec3(v, what));
    };
  } else if (s.name == "child") {
    if (!s.index) throw ScriptError(fmt::format("{} needs an index: .child[i]", p.what));
    p.what = fmt::format("{}[{}]", p.what, *s.index);
    // The parser refuses negative indexes, so the cast keeps the value. A null child leaves the
    // value none and is no error.
    if (Object* c = o.child(static_cast<size_t>(*s.index))) p.value = Handle<Object>(c);
  } else if (s.name == "childCount") {
    p.value = static_cast<int>(o.childCount());
  } else if (s.name == "parent") {
    if (Object* parent = o.parent()) p.value = Handle<Object>(parent);
  } else {
    throw ScriptError(fmt::format(
        "{} is an object, which has no '{}' (objects have .name .active .activeInHierarchy .tag .layer "
        ".position .localPosition .eulerAngles .child[i] .childCount .parent; a component is reached with :Type)",
        at.what, s.name));
  }
  return p;
}

// `kind` is passed apart from the field because a list element differs in kind from its list:
// componentStep gives elementKind for one element and f.kind for the whole field.
Value RefEvaluator::forField(const FieldInfo& f, ValueKind kind, const Value& v) {
  // Assets are named by their path in scripts, as in scene files.
  if (kind == ValueKind::Asset)
    if (auto path = v.tryAs<std::string>()) return world_.assets().load(f.refType, *path);
  return v;
}

Value RefEvaluator::callOperation(Component& c, const Step& s, const std::string& what, Use use, bool last) {
  const TypeInfo& type = c.type();
  // Operations are told apart by name and argument count. When only the count is wrong, the
  // message lists those that exist, as in "takes 1 or 3 argument(s), not 2".
  const OpInfo* op = type.op(s.name, s.args.size());
  if (!op) {
    if (!type.hasOp(s.name)) throw ScriptError(fmt::format("{} has no operation {}", type.name, s.name));
    std::string arities;
    for (const auto& o : type.ops)
      if (o.name == s.name) arities += (arities.empty() ? "" : " or ") + std::to_string(o.params.size());
    throw ScriptError(fmt::format("{}.{} takes {} argument(s), not {}", type.name, s.name, arities, s.args.size()));
  }
  // Refused before the arguments are evaluated, so nothing has run for this step. A call in the
  // middle of a path may return nothing; walk() then meets none.
  if (use == Use::Read && last && op->result == ValueKind::None)
    throw ScriptError(fmt::format("{} returns nothing to read (use call to run it)", what));
  std::vector<Value> args;
  args.reserve(s.args.size());
  // Evaluated left to right just before the call, so references give their current values and
  // calls inside the arguments run first.
  for (const auto& a : s.args) args.push_back(value(a));
  try {
    return callOp(*op, c, args);
  } catch (const ScriptError&) {
    // This is already a script error and goes on unchanged; other exceptions become one below,
    // with the operation and the object's path.
    throw;
  } catch (const std::exception& e) {
    throw ScriptError(fmt::format("{} on {} failed: {}", s.name, c.object().path(), e.what()));
  }
}

RefEvaluator::Place RefEvaluator::componentStep(const Place& at, Component& c, const Step& s, Use use, bool last) {
  Place p;
  Handle<Component> h(&c);
  // A component type after a component is looked up on its object, so `Player:Health` finds the
  // Health beside Player.
  if (s.kind == Step::Kind::Component) return objectStep(at, c.object(), s);
  p.what = at.what + "." + s.name;
  if (s.kind == Step::Kind::Call) {
    p.what += "()";
    p.value = callOperation(c, s, p.what, use, last);
    return p;
  }
  auto gone = [what = p.what] { return ScriptError(fmt::format("{}: the component is gone", what)); };
  // name, object and enabled are answered before the fields are looked up, so without an index
  // they hide a field of the same name. The name is the object's and has no writer here.
  if (s.name == "name" && !s.index) {
    p.value = c.object().name();
    return p;
  }
  if (s.name == "object" && !s.index) {
    p.value = Handle<Object>(&c.object());
    return p;
  }
  if (s.name == "enabled" && !s.index) {
    p.value = c.enabled();
    p.write = [h, gone, what = p.what](const Value& v) {
      if (!h) throw gone();
      h->setEnabled(toBool(v, what));
    };
    return p;
  }
  const FieldInfo* f = c.type().field(s.name);
  if (!f) {
    if (c.type().hasOp(s.name))
      throw ScriptError(fmt::format("{}.{} is an operation: write {}.{}(...)", c.typeName(), s.name, at.what, s.name));
    throw ScriptError(fmt::format("{} has no field '{}'", c.typeName(), s.name));
  }
  Value whole = f->get(c);
  // Writes the whole field. A false result from f->set means the value was refused, and `err`
  // becomes the script's message.
  auto setWhole = [this, h, f, gone, what = p.what](const Value& v) {
    if (!h) throw gone();
    std::string err;
    if (!f->set(*h, forField(*f, f->kind, v), err)) throw ScriptError(fmt::format("{}: {}", what, err));
  };
  if (!s.index) {
    p.value = std::move(whole);
    p.write = setWhole;
    return p;
  }
  const auto* list = whole.tryAs<ValueList>();
  if (!list) throw ScriptError(fmt::format("{}.{} is not a list; it takes no index", c.typeName(), s.name));
  const size_t i = static_cast<size_t>(*s.index);
  p.what = fmt::format("{}[{}]", p.what, i);
  // An element past the end reads as none (lists grow and shrink in play), but cannot be set.
  if (i < list->size()) p.value = (*list)[i];
  // f->set takes the whole field, so this reads the list again, changes one element of the copy
  // and sets it all. Reading again keeps changes made to other elements since the walk, and the
  // size test uses the current list: index 3 with 3 elements is an error.
  p.write = [this, h, f, gone, i, what = p.what](const Value& v) {
    if (!h) throw gone();
    Value current = f->get(*h);
    ValueList elements = current.as<ValueList>();
    if (i >= elements.size())
      throw ScriptError(fmt::format("{}: the list has {} element(s)", what, elements.size()));
    elements[i] = forField(*f, f->elementKind, v);
    std::string err;
    if (!f->set(*h, Value(std::move(elements)), err)) throw ScriptError(fmt::format("{}: {}", what, err));
  };
  return p;
}

// Handles members of plain values: parts of a vector or rotation and the count of a list. An
// index, a call or a component step on such a value falls through to the error at the end.
RefEvaluator::Place RefEvaluator::valueStep(const Place& at, const Step& s) {
  Place p;
  p.what = at.what + "." + s.name;
  if (s.kind == Step::Kind::Member && !s.index) {
    if (vectorPart<glm::vec2>(at.value, s.name, at.write, p.value, p.write, at.what) ||
        vectorPart<glm::vec3>(at.value, s.name, at.write, p.value, p.write, at.what) ||
        vectorPart<glm::vec4>(at.value, s.name, at.write, p.value, p.write, at.what))
      return p;
    if (auto q = at.value.tryAs<glm::quat>()) {
      int i = partIndex(s.name, 4, false);
      if (i < 0) throw ScriptError(fmt::format("{} is a rotation; it has .x .y .z .w", at.what));
      // No writer is set, so parts of a rotation can be read but not set; the same holds for a
      // list's count.
      p.value = (*q)[i];
      return p;
    }
    if (auto l = at.value.tryAs<ValueList>(); l && s.name == "count") {
      p.value = static_cast<int>(l->size());
      return p;
    }
  }
  throw ScriptError(fmt::format("{} is {} ({}); it has no '{}'", at.what, valueKindName(at.value),
                                at.value.describe(), s.name));
}

Value RefEvaluator::read(const Ref& ref, bool missingIsNone) { return walk(ref, Use::Read, missingIsNone).value; }

void RefEvaluator::write(const Ref& ref, const Value& v) {
  // Tested before the walk, so the operation is not run just to find that its result cannot be
  // set. Calls earlier in the path do run.
  if (!ref.steps.empty() && ref.steps.back().kind == Step::Kind::Call)
    throw ScriptError(fmt::format("{} is an operation's result; it cannot be set", ref.text));
  Place p = walk(ref, Use::Write, false);
  if (!p.write) throw ScriptError(fmt::format("{} cannot be set", p.what));
  p.write(v);
}

// Use::Call lets the last operation return nothing, which read() refuses.
Value RefEvaluator::call(const Ref& ref) { return walk(ref, Use::Call, false).value; }

Value RefEvaluator::value(const ValueExpr& v) {
  switch (v.kind) {
    case ValueExpr::Kind::Literal: return v.literal;
    case ValueExpr::Kind::Ref: return read(v.ref);
    case ValueExpr::Kind::Variable: {
      auto it = vars_.find(v.variable);
      if (it == vars_.end()) throw ScriptError(fmt::format("${} was never set with let", v.variable));
      if (v.delta.isNone()) return it->second;
      const Value& base = it->second;
      auto bi = base.tryAs<int>();
      auto di = v.delta.tryAs<int>();
      if (bi && di) {
        // Two ints stay an int. They are added as long long, so 2147483647 + 1 gives 2147483648
        // and is refused instead of overflowing.
        long long sum = static_cast<long long>(*bi) + *di;
        if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max())
          throw ScriptError(fmt::format("{} is out of the range of an int", v.text));
        return Value(static_cast<int>(sum));
      }
      float b = 0, d = 0;
      if (!base.toFloat(b))
        throw ScriptError(fmt::format("${} is {} ({}); only a number takes + or -", v.variable, valueKindName(base),
                                      base.describe()));
      // One float makes the sum a float: 2 with an offset of 0.5 gives 2.5. The parser stores only
      // numbers in `delta`, so this result is not tested as the base's is.
      v.delta.toFloat(d);
      return Value(b + d);
    }
  }
  return {};
}

// `missingIsNone` matters only to a reference; counts and preferences do not look at it. Counting
// an unknown component type throws, so a misspelt type is not taken for a count of 0.
Value RefEvaluator::subject(const Subject& s, bool missingIsNone) {
  switch (s.kind) {
    case Subject::Kind::Ref: return read(s.ref, missingIsNone);
    case Subject::Kind::CountTag: return static_cast<int>(world_.findAllWithTag(s.name).size());
    case Subject::Kind::CountType: {
      const TypeInfo* type = world_.types().find(s.name);
      if (!type) throw ScriptError(fmt::format("unknown component type '{}'", s.name));
      return static_cast<int>(world_.componentsOf(*type).size());
    }
    case Subject::Kind::Pref: {
      // Absent keys read as the kind's default, as a fresh install would.
      PreferenceStore& prefs = world_.prefs();
      switch (s.prefKind) {
        case PrefKind::Int: return prefs.getInt(s.name, 0);
        case PrefKind::Float: return prefs.getFloat(s.name, 0.0f);
        case PrefKind::String: return prefs.getString(s.name, "");
      }
    }
  }
  return {};
}

}  // namespace engine::scenario
