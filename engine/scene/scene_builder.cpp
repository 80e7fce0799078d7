#include "scene/scene_builder.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/world.h"
#include "reflect/asset_cache.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/template.h"

namespace engine {

using json = nlohmann::json;

namespace {

// Deeper data than this is certainly a mistake, and would only risk the stack.
constexpr int kMaxDepth = 96;

void checkNesting(const std::string& label, const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (inString) {
      if (ch == '\\') ++i;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > kMaxDepth) throw Error(fmt::format("{}: nested more than {} levels deep", label, kMaxDepth));
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
}

json parseJson(const std::string& label, const std::string& text) {
  checkNesting(label, text);
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    size_t byte = std::min<size_t>(e.byte, text.size());
    int line = 1, col = 1;
    for (size_t i = 0; i + 1 < byte; ++i) {
      if (text[i] == '\n') { ++line; col = 1; }
      else ++col;
    }
    std::string what = e.what();
    auto pos = what.find("syntax error");
    throw Error(fmt::format("{}:{}:{}: malformed JSON: {}", label, line, col,
                            pos == std::string::npos ? what : what.substr(pos)));
  } catch (const json::exception& e) {
    // A number too large for any type, and the like.
    throw Error(fmt::format("{}: malformed JSON: {}", label, e.what()));
  }
}

std::string typeOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

float number(const json& j) {
  if (!j.is_number()) throw Error(fmt::format("expected a number, got {}", typeOf(j)));
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    throw Error("number out of range for a float");
  return static_cast<float>(d);
}

template <int N>
glm::vec<N, float> vec(const json& j) {
  if (!j.is_array() || j.size() != N)
    throw Error(fmt::format("expected an array of {} numbers, got {}", N, typeOf(j)));
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = number(j[static_cast<size_t>(i)]);
  return v;
}

glm::vec4 color(const json& j) {
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      glm::vec4 c(1.0f);
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
          char ch = s[k];
          unsigned d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                     : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : 99;
          if (d > 15) throw Error(fmt::format("bad colour '{}'", s));
          v = v * 16 + d;
        }
        c[static_cast<int>(i)] = static_cast<float>(v) / 255.0f;
      }
      return c;
    }
    throw Error(fmt::format("bad colour '{}': use \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", s));
  }
  if (j.is_array() && j.size() == 3) return glm::vec4(vec<3>(j), 1.0f);
  return vec<4>(j);
}

std::string str(const json& j, const char* what) {
  if (!j.is_string()) throw Error(fmt::format("{} must be a string, got {}", what, typeOf(j)));
  return j.get<std::string>();
}

}  // namespace

std::string readTextFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error(fmt::format("{}: cannot be read", file));
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct SceneBuilder::Impl {
  World& world;
  std::string label;
  bool isTemplate;
  json doc;
  const json* objects = nullptr;  // the array of root entries
  std::vector<std::unique_ptr<Object>> roots;
  std::vector<bool> kept;

  struct PendingField {
    Handle<Component> component;
    const FieldInfo* field;
    const json* value;
    std::string where;  // "/Root/Child: Type.field"
  };
  std::vector<PendingField> fields;

  [[noreturn]] void fail(const std::string& where, const std::string& message) const {
    throw Error(fmt::format("{}: {}: {}", label, where, message));
  }

  std::unique_ptr<Object> buildObject(const json& j, Object* parent, const std::string& parentPath, int depth) {
    if (!j.is_object()) fail(parentPath.empty() ? "objects" : parentPath, "an object entry must be a JSON object, got " + typeOf(j));
    if (depth > kMaxDepth) fail(parentPath, "objects nested too deep");
    std::string name;
    if (auto it = j.find("name"); it != j.end()) {
      try { name = str(*it, "name"); } catch (const Error& e) { fail(parentPath + "/?", e.what()); }
    }
    std::unique_ptr<Object> o;
    std::string path;
    if (auto t = j.find("template"); t != j.end()) {
      std::string where = parentPath + "/" + (name.empty() ? "?" : name);
      std::shared_ptr<Template> tmpl;
      try {
        tmpl = world.assets().load<Template>(str(*t, "template"));
      } catch (const Error& e) {
        fail(where, e.what());
      }
      o = world.copyStaged(tmpl->prototype());
      if (name.empty()) name = o->name();
    } else {
      if (name.empty()) fail(parentPath + "/?", "every object needs a \"name\"");
      o = std::make_unique<Object>(world, name);
    }
    o->setName(name);
    path = parentPath + "/" + name;
    o->setParentPointer(parent);

    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      try {
        if (key == "name" || key == "template" || key == "components" || key == "children") continue;
        if (key == "tag") o->setTag(str(v, "tag"));
        else if (key == "layer") {
          if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
            throw Error("layer must be an integer from 0 to 31");
          o->setLayer(v.get<int>());
        } else if (key == "active") {
          if (!v.is_boolean()) throw Error("active must be true or false");
          o->setActiveSelfFlag(v.get<bool>());
        } else if (key == "position") o->transform().setLocalPosition(vec<3>(v));
        else if (key == "rotation") o->transform().setLocalEulerAngles(vec<3>(v));
        else if (key == "scale") o->transform().setLocalScale(v.is_number() ? glm::vec3(number(v)) : vec<3>(v));
        else if (key == "kept") {
          if (!v.is_boolean()) throw Error("kept must be true or false");
          if (parent) throw Error("only root objects can be kept across loads");
          keptFlag = v.get<bool>();
        } else throw Error(fmt::format("unknown key \"{}\"", key));
      } catch (const Error& e) {
        fail(path, e.what());
      }
    }

    if (auto cs = j.find("components"); cs != j.end()) {
      if (!cs->is_array()) fail(path, "components must be an array");
      const size_t fromTemplate = o->components().size();
      for (const auto& cj : *cs) addComponent(*o, cj, path, fromTemplate);
    }
    if (auto ch = j.find("children"); ch != j.end()) {
      if (!ch->is_array()) fail(path, "children must be an array");
      for (const auto& cj : *ch) o->childrenStorage().push_back(buildObject(cj, o.get(), path, depth + 1));
    }
    return o;
  }

  bool keptFlag = false;

  // `fromTemplate` counts the components a template copy brought; only those can be
  // overridden, so a plain object may carry two components of one type.
  void addComponent(Object& o, const json& cj, const std::string& path, size_t fromTemplate) {
    if (!cj.is_object()) fail(path, "a component entry must be a JSON object, got " + typeOf(cj));
    auto t = cj.find("type");
    if (t == cj.end() || !t->is_string()) fail(path, "a component entry needs a \"type\" string");
    const std::string typeName = t->get<std::string>();
    const TypeInfo* type = world.types().find(typeName);
    if (!type) fail(path, fmt::format("unknown component type \"{}\"", typeName));
    // On a template instance, an entry of a type the root already has overrides its fields.
    Component* c = nullptr;
    for (size_t i = 0; i < fromTemplate && !c; ++i)
      if (o.components()[i]->type().name == typeName) c = o.components()[i].get();
    if (!c) {
      auto made = type->create();
      made->attach(&o, type);
      c = made.get();
      o.componentStorage().push_back(std::move(made));
    }
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      if (key == "enabled") {
        if (!it.value().is_boolean()) fail(path, fmt::format("{}.enabled must be true or false", typeName));
        c->setEnabledFlag(it.value().get<bool>());
        continue;
      }
      const FieldInfo* f = type->field(key);
      if (!f) fail(path, fmt::format("{} has no field \"{}\"", typeName, key));
      fields.push_back({Handle<Component>(c), f, &it.value(), fmt::format("{}: {}.{}", path, typeName, key)});
    }
  }

  // --- Setting fields, once every object exists ---

  Object* findPath(const std::string& p, Object& from) const {
    if (p.empty()) return nullptr;
    if (p[0] == '/') {
      std::string_view rest(p);
      rest.remove_prefix(1);
      size_t slash = rest.find('/');
      std::string_view first = rest.substr(0, slash);
      for (const auto& r : roots)
        if (r && r->name() == first)
          return slash == std::string_view::npos ? r.get() : r->find(rest.substr(slash + 1));
      // A scene may point at objects kept from an earlier scene.
      if (!isTemplate) return world.find(p);
      return nullptr;
    }
    Object* cur = &from;
    std::string_view rest(p);
    while (!rest.empty() && cur) {
      size_t slash = rest.find('/');
      std::string_view part = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      if (part == "..") { cur = cur->parent(); continue; }
      cur = cur->find(part);
    }
    return cur;
  }

  Value convert(const json& j, ValueKind kind, const FieldInfo& f, Object& owner) {
    switch (kind) {
      case ValueKind::Bool:
        if (!j.is_boolean()) throw Error(fmt::format("expected true or false, got {}", typeOf(j)));
        return j.get<bool>();
      case ValueKind::Int: {
        if (!j.is_number_integer()) throw Error(fmt::format("expected an integer, got {}", typeOf(j)));
        if (j.is_number_unsigned() ? j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())
                                   : (j.get<long long>() > std::numeric_limits<int>::max() ||
                                      j.get<long long>() < std::numeric_limits<int>::min()))
          throw Error("integer out of range");
        return static_cast<int>(j.get<long long>());
      }
      case ValueKind::Float: return number(j);
      case ValueKind::String: return str(j, "the value");
      case ValueKind::Vec2: return vec<2>(j);
      case ValueKind::Vec3: return vec<3>(j);
      case ValueKind::Vec4: return color(j);
      case ValueKind::Quat: return eulerToQuat(vec<3>(j));
      case ValueKind::Object: {
        if (j.is_null()) return Value();
        std::string p = str(j, "an object reference");
        Object* target = findPath(p, owner);
        if (!target) throw Error(fmt::format("no object at \"{}\"", p));
        return Handle<Object>(target);
      }
      case ValueKind::Component: {
        if (j.is_null()) return Value();
        std::string p = str(j, "a component reference");
        std::string typeName;
        if (auto colon = p.rfind(':'); colon != std::string::npos) {
          typeName = p.substr(colon + 1);
          p = p.substr(0, colon);
        }
        Object* target = findPath(p, owner);
        if (!target) throw Error(fmt::format("no object at \"{}\"", p));
        for (const auto& c : target->components()) {
          if (!typeName.empty() && c->type().name != typeName) continue;
          if (f.acceptsComponent && !f.acceptsComponent(c.get())) continue;
          return Handle<Component>(c.get());
        }
        throw Error(fmt::format("object \"{}\" has no {}", p, typeName.empty() ? "component of the field's type" : typeName));
      }
      case ValueKind::Asset: {
        if (j.is_null()) return Value();
        return world.assets().load(f.refType, str(j, "an asset path"));
      }
      case ValueKind::List: {
        if (!j.is_array()) throw Error(fmt::format("expected an array, got {}", typeOf(j)));
        ValueList l;
        for (size_t i = 0; i < j.size(); ++i) {
          try {
            l.push_back(convert(j[i], f.elementKind, f, owner));
          } catch (const Error& e) {
            throw Error(fmt::format("[{}]: {}", i, e.what()));
          }
        }
        return l;
      }
      case ValueKind::None: break;
    }
    throw Error("field of an unsupported kind");
  }

  void setFields() {
    for (auto& pf : fields) {
      Component* c = pf.component.get();
      std::string err;
      try {
        Value v = convert(*pf.value, pf.field->kind, *pf.field, c->object());
        if (!pf.field->set(*c, v, err)) throw Error(err);
      } catch (const Error& e) {
        throw Error(fmt::format("{}: {}: {}", label, pf.where, e.what()));
      }
    }
    fields.clear();
  }
};

SceneBuilder::SceneBuilder(World& world, std::string label, const std::string& text, bool isTemplate)
    : impl_(std::make_unique<Impl>(Impl{world, std::move(label), isTemplate, {}, nullptr, {}, {}, {}})) {
  impl_->doc = parseJson(impl_->label, text);
  if (isTemplate) {
    if (!impl_->doc.is_object()) throw Error(fmt::format("{}: a template file holds one object entry", impl_->label));
    // A template is one root: wrap it as a list of one.
    impl_->doc = json{{"objects", json::array({std::move(impl_->doc)})}};
  } else {
    if (!impl_->doc.is_object()) throw Error(fmt::format("{}: a scene file is a JSON object with \"objects\"", impl_->label));
    for (auto it = impl_->doc.begin(); it != impl_->doc.end(); ++it)
      if (it.key() != "objects") throw Error(fmt::format("{}: unknown key \"{}\"", impl_->label, it.key()));
  }
  auto objs = impl_->doc.find("objects");
  if (objs == impl_->doc.end() || !objs->is_array())
    throw Error(fmt::format("{}: \"objects\" must be an array", impl_->label));
  impl_->objects = &*objs;
}

SceneBuilder::~SceneBuilder() = default;

size_t SceneBuilder::stepCount() const { return impl_->objects->size() + 1; }

void SceneBuilder::step() {
  if (finished()) return;
  const size_t n = impl_->objects->size();
  if (done_ < n) {
    impl_->keptFlag = false;
    impl_->roots.push_back(impl_->buildObject((*impl_->objects)[done_], nullptr, "", 0));
    kept_.push_back(impl_->keptFlag);
  } else {
    impl_->setFields();
  }
  ++done_;
}

std::vector<std::unique_ptr<Object>> SceneBuilder::take() {
  if (!finished()) throw Error(impl_->label + ": taken before it was built");
  return std::move(impl_->roots);
}

}  // namespace engine
