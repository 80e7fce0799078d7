/*
 * Turns binding strings into calls on components, and runs them along with listeners added from
 * C++. Setting the field parses every string up front; invoke and check then use resolve to find
 * the component and pickOp to choose the operation. Both look these up afresh on each call, so a
 * binding may be parsed before its target exists. invoke runs the bindings first and the listeners
 * after them, and a binding that cannot be resolved or throws a standard exception is logged
 * without stopping the rest.
 */
#include "ui/ui_event.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "core/error.h"
#include "core/world.h"
#include "log/log.h"
#include "reflect/type_info.h"
#include "scene/component.h"
#include "scene/object.h"

namespace engine {

namespace {

// The casts matter: std::isspace is undefined for negative values, which bytes of UTF-8 text can
// be where char is signed.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool isName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Tries a string, a bool, an int and then a float. A number must use up the whole text, so 3
// becomes an int, while 3.5 stops the int at the dot and becomes a float.
Value parseArg(std::string_view a, std::string_view whole) {
  if (a.size() >= 2 && a.front() == '"' && a.back() == '"') {
    std::string out;
    for (size_t i = 1; i + 1 < a.size(); ++i) {
      // The bound keeps a backslash from escaping the closing quote, so "a\" gives a followed by a
      // backslash.
      if (a[i] == '\\' && i + 2 < a.size()) out += a[++i];
      else if (a[i] == '"') throw Error(fmt::format("binding \"{}\": stray quote in the string argument", whole));
      else out += a[i];
    }
    return out;
  }
  if (a == "true") return true;
  if (a == "false") return false;
  int i = 0;
  auto [ip, iec] = std::from_chars(a.data(), a.data() + a.size(), i);
  if (iec == std::errc() && ip == a.data() + a.size()) return i;
  float f = 0;
  auto [fp, fec] = std::from_chars(a.data(), a.data() + a.size(), f);
  if (fec == std::errc() && fp == a.data() + a.size()) return f;
  throw Error(fmt::format("binding \"{}\": argument {} is not an int, float, true, false or \"string\"", whole, a));
}

// Walks a path of names from `from`: "." stays, ".." goes up.
const Object* walk(const Object& from, std::string_view path) {
  // An empty path takes no steps and gives the starting object; a name that matches no child ends
  // the walk with null.
  const Object* cur = &from;
  while (cur && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent();
      continue;
    }
    const Object* next = nullptr;
    // Among children sharing a name, the first one is taken.
    for (size_t i = 0; i < cur->childCount() && !next; ++i)
      if (cur->child(i)->name() == part) next = cur->child(i);
    cur = next;
  }
  return cur;
}

}  // namespace

OpBinding OpBinding::parse(std::string_view text) {
  const std::string_view whole = trim(text);
  OpBinding b;
  b.text = std::string(whole);
  // The first colon ends the path and the first dot after it ends the type, so later dots belong
  // to the argument: ../Door:Door.open(0.5) gives the path ../Door, type Door, operation open and
  // argument 0.5.
  size_t colon = whole.find(':');
  if (colon == std::string_view::npos)
    throw Error(fmt::format("binding \"{}\": expected PATH:Type.Operation", whole));
  b.path = std::string(trim(whole.substr(0, colon)));
  std::string_view rest = whole.substr(colon + 1);
  size_t dot = rest.find('.');
  if (dot == std::string_view::npos)
    throw Error(fmt::format("binding \"{}\": expected PATH:Type.Operation", whole));
  b.type = std::string(trim(rest.substr(0, dot)));
  rest = rest.substr(dot + 1);
  size_t open = rest.find('(');
  b.op = std::string(trim(rest.substr(0, open)));
  if (!isName(b.type)) throw Error(fmt::format("binding \"{}\": \"{}\" is not a type name", whole, b.type));
  if (!isName(b.op)) throw Error(fmt::format("binding \"{}\": \"{}\" is not an operation name", whole, b.op));
  if (open != std::string_view::npos) {
    if (rest.back() != ')') throw Error(fmt::format("binding \"{}\": the argument list must end with ')'", whole));
    // Leaves out both brackets. With nothing between them arg stays unset, so open() means the
    // same as open.
    std::string_view a = trim(rest.substr(open + 1, rest.size() - open - 2));
    if (!a.empty()) b.arg = parseArg(a, whole);
  }
  return b;
}

// A path starting with / is looked up in the world, any other from the owner. why is written only
// when null is returned.
Component* OpBinding::resolve(const Object& owner, std::string& why) const {
  const Object* target = nullptr;
  if (!path.empty() && path.front() == '/') target = owner.world().find(path);
  else target = walk(owner, path);
  if (!target) {
    why = fmt::format("no object at \"{}\"", path);
    return nullptr;
  }
  const TypeInfo* t = owner.world().types().find(type);
  if (!t) {
    why = fmt::format("unknown component type \"{}\"", type);
    return nullptr;
  }
  for (const auto& c : target->components())
    if (t->isA(c.get())) return c.get();
  why = fmt::format("{} has no {}", target->path(), type);
  return nullptr;
}

namespace {

// The operation a binding calls and the arguments it gets.
const OpInfo* pickOp(const OpBinding& b, const TypeInfo& t, std::optional<float> value, std::vector<Value>& args) {
  // An argument written in the binding wins over the event's value. The value is passed on only if
  // the one-argument operation takes a float; otherwise the form without arguments is looked up
  // and the value is dropped.
  if (b.arg) {
    args = {*b.arg};
    return t.op(b.op, 1);
  }
  if (value) {
    if (const OpInfo* o = t.op(b.op, 1); o && o->params[0] == ValueKind::Float) {
      args = {*value};
      return o;
    }
  }
  args.clear();
  return t.op(b.op, 0);
}

std::string arityText(const OpBinding& b) { return b.arg ? "one argument" : "no argument"; }

}  // namespace

int UiEvent::addListener(std::function<void()> fn) {
  // Wrapped so that both kinds of listener share one list and one run of ids.
  return addListener(std::function<void(float)>([fn = std::move(fn)](float) { fn(); }));
}

int UiEvent::addListener(std::function<void(float)> fn) {
  listeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}

void UiEvent::removeListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::removeAllListeners() { listeners_.clear(); }

void UiEvent::invoke(const Object& owner, std::optional<float> value) const {
  // Copies, so a callback may change this event (add a listener, clear bindings) safely.
  const auto bs = bindings;
  // A listener removed by a callback during this call is still in the copy and runs this once.
  const auto ls = listeners_;
  for (const auto& b : bs) {
    std::string why;
    Handle<Component> target(b.resolve(owner, why));
    if (!target) {
      log::error("{}: binding \"{}\": {}", owner.path(), b.text, why);
      continue;
    }
    std::vector<Value> args;
    const OpInfo* op = pickOp(b, target->type(), value, args);
    if (!op) {
      log::error("{}: binding \"{}\": {} has no operation {} taking {}", owner.path(), b.text, b.type, b.op,
                 arityText(b));
      continue;
    }
    try {
      callOp(*op, *target, args);
    } catch (const std::exception& e) {
      log::error("{}: binding \"{}\" failed: {}", owner.path(), b.text, e.what());
    }
  }
  // An event invoked without a value hands its listeners 0.
  for (const auto& l : ls) l.fn(value.value_or(0.0f));
}

std::vector<std::string> UiEvent::check(const Object& owner) const {
  std::vector<std::string> problems;
  for (const auto& b : bindings) {
    std::string why;
    Component* c = b.resolve(owner, why);
    if (!c) {
      problems.push_back(fmt::format("binding \"{}\": {}", b.text, why));
      continue;
    }
    std::vector<Value> args;
    // No value is known here, so a binding without an argument also passes if the operation takes
    // one, which invoke may fill from the event.
    if (!pickOp(b, c->type(), std::nullopt, args) && !(!b.arg && c->type().op(b.op, 1)))
      problems.push_back(fmt::format("binding \"{}\": {} has no operation {} taking {}", b.text, b.type, b.op, arityText(b)));
  }
  return problems;
}

Value FieldTraits<UiEvent>::get(const UiEvent& e) {
  ValueList l;
  for (const auto& b : e.bindings) l.emplace_back(b.text);
  return l;
}

bool FieldTraits<UiEvent>::set(UiEvent& e, const Value& v, std::string& err) {
  auto list = v.tryAs<ValueList>();
  if (!list) {
    err = fmt::format("expected a list of bindings, got {}", v.describe());
    return false;
  }
  // Collected apart from the event, so one bad entry leaves its present bindings as they were.
  std::vector<OpBinding> parsed;
  for (size_t i = 0; i < list->size(); ++i) {
    auto s = (*list)[i].tryAs<std::string>();
    if (!s) {
      err = fmt::format("[{}]: expected a binding string, got {}", i, (*list)[i].describe());
      return false;
    }
    try {
      parsed.push_back(OpBinding::parse(*s));
    } catch (const Error& ex) {
      err = fmt::format("[{}]: {}", i, ex.what());
      return false;
    }
  }
  e.bindings = std::move(parsed);
  return true;
}

}  // namespace engine
