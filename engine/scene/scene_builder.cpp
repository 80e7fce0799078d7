/*
 * Turns the JSON text of a scene or template into object trees, one root per step, and sets
 * component fields in a last step. Building an object creates its components and children but only
 * queues their fields, because a field may refer to an object that comes later in the file. Queued
 * fields and deferred children point straight into the parsed document, so it is shared and must
 * stay unchanged once building starts. Children marked as deferred are checked and stored, and a
 * later call builds them with the same code, its own queue and the stored position in the tree.
 */
#include "scene/scene_builder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/json_node.h"
#include "core/world.h"
#include "reflect/asset_cache.h"
#include "scene/component.h"
#include "scene/deferred_children.h"
#include "scene/object.h"
#include "scene/template.h"

namespace engine {

using json = nlohmann::json;

std::string readTextFile(const std::string& file) {
  // Binary mode leaves line endings as they are in the file, on every platform.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error(fmt::format("{}: cannot be read", file));
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {
// Deeper object trees than this are certainly a mistake, and would only risk the stack.
constexpr int kMaxDepth = 96;
}  // namespace

// State of one build, either of a whole file or of one object's deferred children. In the second
// case `deferred` and `deferredParent` are set and `roots` stays empty, since the new objects go
// straight under their parent.
struct SceneBuilder::Impl {
  Impl(World& w, std::string l, bool t)
      : world(w), label(std::move(l)), labelPtr(std::make_shared<const std::string>(label)), isTemplate(t) {}

  World& world;
  std::string label;
  std::shared_ptr<const std::string> labelPtr;
  bool isTemplate;
  // Shared so that deferred children can hold on to it after the builder is gone. `objects` and
  // the `value` of each pending field are plain pointers into it.
  std::shared_ptr<json> doc = std::make_shared<json>();
  const json* objects = nullptr;  // the array of root entries
  std::string rootName;           // of the root entry being built
  // Building deferred children: "/..." references resolve from here instead of `roots`.
  const DeferredChildren* deferred = nullptr;
  Object* deferredParent = nullptr;
  std::vector<std::unique_ptr<Object>> roots;
  std::vector<bool> kept;

  // One field waiting for its value. `where` is composed while the path is at hand, so an error
  // raised in the last step can still name the object and the field.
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
  JsonNode node(const json& j, const std::string& where) const { return JsonNode(j, labelPtr, where); }

  // Builds one entry and, below it, its children, and returns the object with its parent pointer
  // set; the caller puts it into the parent's list. A root has depth 0. An entry with a template
  // starts from a copy of the prototype, and the entry's other keys are then applied over that
  // copy.
  std::unique_ptr<Object> buildObject(const json& j, Object* parent, const std::string& parentPath, int depth) {
    if (!j.is_object())
      fail(parentPath.empty() ? "objects" : parentPath,
           std::string("an object entry must be a JSON object, got ") + node(j, "").typeName());
    if (depth > kMaxDepth) fail(parentPath, "objects nested too deep");
    std::string name;
    if (auto it = j.find("name"); it != j.end()) name = node(*it, parentPath + "/?: name").string();
    std::unique_ptr<Object> o;
    std::string path;
    if (auto t = j.find("template"); t != j.end()) {
      std::string where = parentPath + "/" + (name.empty() ? "?" : name);
      const std::string tpath = node(*t, where + ": template").string();
      std::shared_ptr<Template> tmpl;
      try {
        tmpl = world.assets().load<Template>(tpath);
      } catch (const Error& e) {
        fail(where, e.what());
      }
      o = world.copyStaged(tmpl->prototype());
      // An instance without a name of its own takes the prototype's, so the path used in later
      // errors is never left blank.
      if (name.empty()) name = o->name();
    } else {
      if (name.empty()) fail(parentPath + "/?", "every object needs a \"name\"");
      o = std::make_unique<Object>(world, name);
    }
    o->setName(name);
    path = parentPath + "/" + name;
    o->setParentPointer(parent);
    // Remembered for deferred children found further down, whose "/Root/..." references need the
    // name as written in the file. A deferred build carries that name in its data instead.
    if (depth == 0 && !deferred) rootName = name;

    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const JsonNode v = node(it.value(), path + ": " + key);
      // These keys are handled before or after this loop; one that is in neither group ends in the
      // unknown key error, so a misspelt key is reported and not ignored.
      if (key == "name" || key == "template" || key == "components" || key == "children" || key == "deferChildren")
        continue;
      if (key == "tag") o->setTag(v.string());
      else if (key == "layer") {
        const int layer = v.integer();
        if (layer < 0 || layer > 31) v.fail("must be from 0 to 31");
        o->setLayer(layer);
      } else if (key == "active") o->setActiveSelfFlag(v.boolean());
      else if (key == "position") o->transform().setLocalPosition(v.vec3());
      else if (key == "rotation") o->transform().setLocalEulerAngles(v.vec3());
      else if (key == "scale") o->transform().setLocalScale(v.isNumber() ? glm::vec3(v.number()) : v.vec3());
      else if (key == "kept") {
        if (parent) v.fail("only root objects can be kept across loads");
        keptFlag = v.boolean();
      } else fail(path, fmt::format("unknown key \"{}\"", key));
    }

    if (auto cs = j.find("components"); cs != j.end()) {
      if (!cs->is_array()) fail(path, "components must be an array");
      // Counted before the entries are added, so that an entry can override what the template
      // brought but not what an earlier entry of the same list added.
      const size_t fromTemplate = o->components().size();
      for (const auto& cj : *cs) addComponent(*o, cj, path, fromTemplate);
    }
    const bool defers = defersChildren(j, path);
    if (auto ch = j.find("children"); ch != j.end()) {
      if (!ch->is_array()) fail(path, "children must be an array");
      // The template's own children come first, as they would built.
      if (!ch->empty() && o->childrenDeferred()) o->buildDeferredChildren();
      // An empty array leaves nothing to keep, and storing it would replace children the template
      // itself has deferred. A list with entries had those built just above, for the same reason:
      // an object has room for one deferred set.
      if (defers && !ch->empty()) {
        o->deferChildren(deferredData(*ch, path, depth));
      } else {
        for (const auto& cj : *ch) o->childrenStorage().push_back(buildObject(cj, o.get(), path, depth + 1));
      }
    }
    return o;
  }

  bool keptFlag = false;

  bool defersChildren(const json& j, const std::string& path) const {
    auto d = j.find("deferChildren");
    return d != j.end() && node(*d, path + ": deferChildren").boolean();
  }

  // Gathers component types from a whole prototype without building anything: a subtree still
  // deferred already carries its own list, which is copied in.
  static void addTypes(const Object& o, std::vector<const TypeInfo*>& types) {
    for (const auto& c : o.components()) types.push_back(&c->type());
    if (const auto& d = o.deferredChildren()) types.insert(types.end(), d->types.begin(), d->types.end());
    for (const auto& c : o.builtChildren()) addTypes(*c, types);
  }

  // What can be checked of deferred children without building them is checked now, so a file
  // names its bad entries when it loads: their shape, component types and templates (which
  // also finds a template that contains itself).
  void checkDeferred(const json& children, const std::string& parentPath, std::vector<const TypeInfo*>& types,
                     int depth) {
    if (depth > kMaxDepth) fail(parentPath, "objects nested too deep");
    for (const auto& j : children) {
      if (!j.is_object())
        fail(parentPath, std::string("an object entry must be a JSON object, got ") + node(j, "").typeName());
      auto n = j.find("name");
      const std::string name = n != j.end() && n->is_string() ? n->get<std::string>() : "?";
      const std::string where = parentPath + "/" + name;
      if (auto t = j.find("template"); t != j.end()) {
        const std::string tpath = node(*t, where + ": template").string();
        try {
          // Loading the template here brings it into the check at load time, and its component
          // types join the list along with those named directly in the entries.
          addTypes(world.assets().load<Template>(tpath)->prototype(), types);
        } catch (const Error& e) {
          fail(where, e.what());
        }
      } else if (n == j.end()) {
        fail(parentPath + "/?", "every object needs a \"name\"");
      }
      if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array()) fail(where, "components must be an array");
        for (const auto& cj : *cs) {
          auto t = cj.is_object() ? cj.find("type") : cj.end();
          if (t == cj.end() || !t->is_string()) fail(where, "a component entry needs a \"type\" string");
          const TypeInfo* type = world.types().find(t->get<std::string>());
          if (!type) fail(where, fmt::format("unknown component type \"{}\"", t->get<std::string>()));
          types.push_back(type);
        }
      }
      if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) fail(where, "children must be an array");
        checkDeferred(*ch, where, types, depth + 1);
      }
    }
  }

  // Packs a "children" array for later. The types are sorted by address so that `unique` can drop
  // repeats, as it removes only neighbours that are equal.
  std::shared_ptr<const DeferredChildren> deferredData(const json& children, const std::string& path, int depth) {
    std::vector<const TypeInfo*> types;
    checkDeferred(children, path, types, depth + 1);
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    auto d = std::make_shared<DeferredChildren>();
    // Holding the document keeps `children` below valid, as it points to an array inside it.
    d->document = doc;
    d->children = &children;
    d->label = label;
    d->path = path;
    d->inTemplate = deferred ? deferred->inTemplate : isTemplate;
    // Depth in a deferred build counts from the deferred parent, so the parent's own level is
    // added. If that parent sits 2 below the root and its child, at depth 1, defers too, the child
    // is stored as 3.
    d->depthBelowRoot = deferred ? deferred->depthBelowRoot + depth : depth;
    d->rootName = deferred ? deferred->rootName : rootName;
    d->types = std::move(types);
    return d;
  }

  // `fromTemplate` counts the components a template copy brought; only those can be
  // overridden, so a plain object may carry two components of one type.
  void addComponent(Object& o, const json& cj, const std::string& path, size_t fromTemplate) {
    if (!cj.is_object())
      fail(path, std::string("a component entry must be a JSON object, got ") + node(cj, "").typeName());
    auto t = cj.find("type");
    if (t == cj.end() || !t->is_string()) fail(path, "a component entry needs a \"type\" string");
    const std::string typeName = t->get<std::string>();
    const TypeInfo* type = world.types().find(typeName);
    if (!type) fail(path, fmt::format("unknown component type \"{}\"", typeName));
    // On a template instance, an entry of a type the root already has overrides its fields.
    Component* c = nullptr;
    // Looks only at the components the template brought. On a plain object the count is 0, so each
    // entry makes a new component.
    for (size_t i = 0; i < fromTemplate && !c; ++i)
      if (o.components()[i]->type().name == typeName) c = o.components()[i].get();
    if (!c) {
      auto made = type->create();
      made->attach(&o, type);
      c = &o.adoptComponent(std::move(made));
    }
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      if (key == "enabled") {
        c->setEnabledFlag(node(it.value(), fmt::format("{}: {}.enabled", path, typeName)).boolean());
        continue;
      }
      const FieldInfo* f = type->field(key);
      if (!f) fail(path, fmt::format("{} has no field \"{}\"", typeName, key));
      // Only queued here; the value is read in setFields, when the objects it may refer to exist.
      fields.push_back({Handle<Component>(c), f, &it.value(), fmt::format("{}: {}.{}", path, typeName, key)});
    }
  }

  // --- Setting fields, once every object exists ---

  // "/Root/..." from deferred children: the template's root, or the scene.
  Object* findFromDeferred(std::string_view p) const {
    if (!deferred->inTemplate) {
      if (Object* o = world.find(p)) return o;
    }
    // Climbs from the deferred parent to the root it was stored under; with a depth of 0 the
    // parent is that root itself. In a scene this is the fallback when the world finds nothing at
    // the path.
    Object* root = deferredParent;
    for (int i = 0; i < deferred->depthBelowRoot && root; ++i) root = root->parent();
    if (!root) return nullptr;
    p.remove_prefix(1);
    const size_t slash = p.find('/');
    // A template instance may have been renamed, so its root is matched by the name in the file; a
    // scene root is matched by its present name.
    if (p.substr(0, slash) != (deferred->inTemplate ? std::string_view(deferred->rootName) : std::string_view(root->name())))
      return nullptr;
    return slash == std::string_view::npos ? root : root->find(p.substr(slash + 1));
  }

  // Resolves a reference. A leading "/" starts at a root; anything else starts at the object that
  // owns the field, where "../Lamp" on "/Room/Door" means "/Room/Lamp". Returns null for an empty
  // path or when a part is not found, and the caller turns that into an error.
  Object* findPath(const std::string& p, Object& from) const {
    if (p.empty()) return nullptr;
    if (p[0] == '/' && deferred) return findFromDeferred(p);
    if (p[0] == '/') {
      std::string_view rest(p);
      rest.remove_prefix(1);
      size_t slash = rest.find('/');
      std::string_view first = rest.substr(0, slash);
      // The first root of that name decides: if the rest of the path is not below it, the result
      // is null and neither later roots nor the world are tried.
      for (const auto& r : roots)
        if (r && r->name() == first)
          return slash == std::string_view::npos ? r.get() : r->find(rest.substr(slash + 1));
      // A scene may point at objects kept from an earlier scene.
      if (!isTemplate) return world.find(p);
      return nullptr;
    }
    Object* cur = &from;
    std::string_view rest(p);
    // Walks part by part because ".." has to be handled here; Object::find only goes down. Going
    // above a root makes `cur` null and ends the walk.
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

  // Reads a field's value; every complaint names the file, the object path and the field.
  Value convert(const JsonNode& n, ValueKind kind, const FieldInfo& f, Object& owner) {
    switch (kind) {
      case ValueKind::Bool: return n.boolean();
      case ValueKind::Int: return n.integer();
      case ValueKind::Float: return n.number();
      case ValueKind::String: return n.string();
      case ValueKind::Vec2: return n.vec2();
      case ValueKind::Vec3: return n.vec3();
      case ValueKind::Vec4: return n.colour();
      case ValueKind::Quat: return eulerToQuat(n.vec3());
      case ValueKind::Object: {
        // A JSON null clears a reference and is not an error, unlike a path that leads nowhere.
        if (n.isNull()) return Value();
        const std::string p = n.string();
        Object* target = findPath(p, owner);
        if (!target) n.fail(fmt::format("no object at \"{}\"", p));
        return Handle<Object>(target);
      }
      case ValueKind::Component: {
        if (n.isNull()) return Value();
        std::string p = n.string();
        std::string typeName;
        // The part after the last colon names a type: "Arm/Hand:Grip" gives the path "Arm/Hand"
        // and the type "Grip". To name a component on the same object the path is ".", as in
        // ".:Grip", since an empty path finds nothing.
        if (auto colon = p.rfind(':'); colon != std::string::npos) {
          typeName = p.substr(colon + 1);
          p = p.substr(0, colon);
        }
        Object* target = findPath(p, owner);
        if (!target) n.fail(fmt::format("no object at \"{}\"", p));
        // Takes the first component that passes both tests: the type name, if one was given, and
        // the field's own filter, if it has one.
        for (const auto& c : target->components()) {
          if (!typeName.empty() && c->type().name != typeName) continue;
          if (f.acceptsComponent && !f.acceptsComponent(c.get())) continue;
          return Handle<Component>(c.get());
        }
        n.fail(fmt::format("object \"{}\" has no {}", p, typeName.empty() ? "component of the field's type" : typeName));
      }
      case ValueKind::Asset: {
        if (n.isNull()) return Value();
        const std::string p = n.string();
        try {
          return world.assets().load(f.refType, p);
        } catch (const Error& e) {
          n.fail(e.what());
        }
      }
      case ValueKind::List: {
        ValueList l;
        // Each element goes through the same conversion with the list's element kind, so a list of
        // references resolves its paths from the same owner.
        for (size_t i = 0, size = n.size(); i < size; ++i) l.push_back(convert(n.at(i), f.elementKind, f, owner));
        return l;
      }
      case ValueKind::None: break;
    }
    n.fail("field of an unsupported kind");
  }

  // Resolving a path may build some other object's deferred children. That build uses its own
  // Impl, so this queue does not grow while it is being walked.
  void setFields() {
    for (auto& pf : fields) {
      Component* c = pf.component.get();
      const JsonNode n = node(*pf.value, pf.where);
      std::string err;
      if (!pf.field->set(*c, convert(n, pf.field->kind, *pf.field, c->object()), err)) n.fail(err);
    }
    fields.clear();
  }
};

SceneBuilder::SceneBuilder(World& world, std::string label, const std::string& text, bool isTemplate)
    : impl_(std::make_unique<Impl>(world, std::move(label), isTemplate)) {
  json& doc = *impl_->doc;
  doc = parseJson(impl_->label, text);
  if (isTemplate) {
    if (!doc.is_object()) throw Error(fmt::format("{}: a template file holds one object entry", impl_->label));
    // A template is one root: wrap it as a list of one.
    doc = json{{"objects", json::array({std::move(doc)})}};
  } else {
    if (!doc.is_object()) throw Error(fmt::format("{}: a scene file is a JSON object with \"objects\"", impl_->label));
    // A scene file has one permitted top-level key, and any other stops the load by name.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects") throw Error(fmt::format("{}: unknown key \"{}\"", impl_->label, it.key()));
  }
  auto objs = doc.find("objects");
  if (objs == doc.end() || !objs->is_array())
    throw Error(fmt::format("{}: \"objects\" must be an array", impl_->label));
  // Points into the document, which is why it is set last, after the template has been wrapped.
  impl_->objects = &*objs;
}

SceneBuilder::~SceneBuilder() = default;

// A file with two roots takes 3 steps, two to build and one for the fields; a file with none still
// takes 1.
size_t SceneBuilder::stepCount() const { return impl_->objects->size() + 1; }

// Does nothing once finished. The count goes up at the end, so a step that throws is not counted
// as done.
void SceneBuilder::step() {
  if (finished()) return;
  const size_t n = impl_->objects->size();
  if (done_ < n) {
    // Cleared for each root, as an entry without a "kept" key does not touch it and would inherit
    // the value of the root before.
    impl_->keptFlag = false;
    impl_->roots.push_back(impl_->buildObject((*impl_->objects)[done_], nullptr, "", 0));
    kept_.push_back(impl_->keptFlag);
  } else {
    impl_->setFields();
  }
  ++done_;
}

void buildDeferredChildrenOf(Object& parent) {
  std::shared_ptr<const DeferredChildren> d = parent.deferredChildren();
  if (!d) return;
  // Taken first: a reference from inside back into this subtree must not build it again.
  parent.deferChildren(nullptr);
  auto& children = parent.childrenStorage();
  // Children may be present already, such as those from a template copy. This index marks where
  // the new ones start, both for undoing them and for handing them to the world.
  const size_t from = children.size();
  World& world = parent.world();
  SceneBuilder::Impl impl(world, d->label, d->inTemplate);
  // The cast only fits the type of the member; a deferred build reads the document, which other
  // copies of the template may share.
  impl.doc = std::const_pointer_cast<json>(d->document);
  impl.deferred = d.get();
  impl.deferredParent = &parent;
  try {
    // Depth starts at 1 because the parent counts as 0, and the stored path makes errors read as
    // if the whole file were being built. Each child joins the list before the fields are set, so
    // references between siblings can be resolved.
    for (const auto& cj : *d->children) children.push_back(impl.buildObject(cj, &parent, d->path, 1));
    impl.setFields();
  } catch (...) {
    // Removes just the new children and puts the data back, so the parent is as it was and a later
    // look tries again.
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(from), children.end());
    parent.deferChildren(d);
    throw;
  }
  // The world gets the children only after their fields are set. Under a parent that is off-scene
  // they simply stay in its list.
  if (parent.live()) world.adoptBuiltChildren(parent, from);
}

// Hands over ownership, so a second call returns an empty list. The roots are in file order, which
// matches the kept flags by index.
std::vector<std::unique_ptr<Object>> SceneBuilder::take() {
  if (!finished()) throw Error(impl_->label + ": taken before it was built");
  return std::move(impl_->roots);
}

}  // namespace engine
