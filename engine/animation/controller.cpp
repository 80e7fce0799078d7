/*
 * Builds an AnimatorController from its JSON document and stops at the first thing that does not
 * fit. A ControllerReader goes through the document once, parameters before layers and, inside a
 * layer, the states with their clips before the transitions. That order is required: names become
 * indices on the spot, looked up in what has already been read. Playback can then work on indices
 * into the controller's parameters and parts and the layer's states, so these lists must not be
 * reordered afterwards.
 */
#include "animation/controller.h"

#include <array>
#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "core/world.h"
#include "core/json_node.h"
#include "scene/scene_builder.h"

namespace engine {

// Exact match by linear search, -1 when absent. The reader also calls this on a half-filled layer
// to refuse a second state of the same name, so a loaded layer has at most one match.
int AnimatorLayer::stateIndex(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Conditions and curve bindings store the index returned here, and loading uses -1 both to detect
// unknown names and to confirm that a new name is still free.
int AnimatorController::parameterIndex(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

const char* parameterTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Trigger: return "trigger";
  }
  // Reached only by a value outside the enum; it keeps error messages printable.
  return "?";
}

namespace {

// The size must equal the number of rows. A larger one would add entries with a null name, which
// readCondition would then compare with a string.
constexpr std::array<std::pair<ConditionMode, const char*>, 6> kModes = {{
    {ConditionMode::Greater, "greater"},
    {ConditionMode::Less, "less"},
    {ConditionMode::Equals, "equals"},
    {ConditionMode::NotEquals, "notEquals"},
    {ConditionMode::If, "if"},
    {ConditionMode::IfNot, "ifNot"},
}};

// Decides which tests a parameter type accepts: "equals" passes for an int but is refused for a
// float, and a trigger takes "if" but not "ifNot".
bool modeFits(ConditionMode m, ParameterType t) {
  switch (t) {
    case ParameterType::Bool: return m == ConditionMode::If || m == ConditionMode::IfNot;
    case ParameterType::Trigger: return m == ConditionMode::If;
    case ParameterType::Float: return m == ConditionMode::Greater || m == ConditionMode::Less;
    // Ints are defined by exclusion, so a mode added to the enum is accepted for them unless it is
    // excluded here too.
    case ParameterType::Int: return m != ConditionMode::If && m != ConditionMode::IfNot;
  }
  return false;
}

class ControllerReader {
 public:
  ControllerReader(World& world, const std::string& label, const std::string& text)
      : world_(world), doc_(label, text) {}

  // Call this once per reader: c_ is shared with the caller on return, and a second call would go
  // on filling the same controller.
  std::shared_ptr<AnimatorController> read() {
    JsonNode root = doc_.root();
    root.allowKeys({"parameters", "layers"});
    // The list may be left out. Conditions then have nothing to name, so transitions can rely on
    // exit time alone.
    if (auto params = root.find("parameters"))
      for (size_t i = 0; i < params->size(); ++i) readParameter(params->at(i));
    JsonNode layers = root["layers"];
    if (layers.size() == 0) layers.fail("a controller needs at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) readLayer(layers.at(i), i == 0);
    return c_;
  }

 private:
  void readParameter(const JsonNode& p) {
    p.allowKeys({"name", "type", "default"});
    ParameterDef def;
    def.name = p["name"].nonEmptyString();
    if (c_->parameterIndex(def.name) >= 0) p["name"].fail(fmt::format("a second parameter \"{}\"", def.name));
    const JsonNode typeNode = p["type"];
    const std::string type = typeNode.string();
    if (type == "bool") def.type = ParameterType::Bool;
    else if (type == "float") def.type = ParameterType::Float;
    else if (type == "int") def.type = ParameterType::Int;
    else if (type == "trigger") def.type = ParameterType::Trigger;
    else typeNode.fail(fmt::format("unknown parameter type \"{}\" (use bool, float, int or trigger)", type));
    // The default lands in the field that matches the type: flag for a bool, number for a float or
    // int. An int is held as a float, which is exact up to 16777216 in magnitude.
    if (auto d = p.find("default")) {
      switch (def.type) {
        case ParameterType::Bool: def.flag = d->boolean(); break;
        case ParameterType::Float: def.number = d->number(); break;
        case ParameterType::Int: def.number = static_cast<float>(d->integer()); break;
        case ParameterType::Trigger: d->fail("a trigger has no default: it starts unset");
      }
    }
    c_->parameters.push_back(std::move(def));
  }

  // The layer is filled as a local and moved into the controller at the end. Name lookups run
  // against that local, so a transition can reach states of its own layer only.
  void readLayer(const JsonNode& l, bool first) {
    l.allowKeys({"name", "weight", "defaultState", "states", "anyState"});
    AnimatorLayer layer;
    layer.name = l["name"].nonEmptyString();
    for (const auto& other : c_->layers)
      if (other.name == layer.name) l["name"].fail(fmt::format("a second layer \"{}\"", layer.name));
    // Added layers start switched off until code weights them in; the first one plays.
    layer.weight = first ? 1.0f : 0.0f;
    // A weight in the file replaces the default for the first layer as well; both 0 and 1 are
    // accepted.
    if (auto w = l.find("weight")) {
      layer.weight = w->number();
      if (layer.weight < 0 || layer.weight > 1) w->fail("a layer weight lies between 0 and 1");
    }
    JsonNode states = l["states"];
    if (states.size() == 0) states.fail("a layer needs at least one state");
    // States first, so transitions may name states that come later.
    for (size_t i = 0; i < states.size(); ++i) layer.states.push_back(readState(states.at(i), layer));
    // Without this key the index stays 0, the first state, which exists because an empty list was
    // refused above.
    if (auto d = l.find("defaultState")) {
      layer.defaultState = layer.stateIndex(d->string());
      if (layer.defaultState < 0) d->fail(fmt::format("unknown state \"{}\"", d->string()));
    }
    // The first pass pushed exactly one state per JSON entry, so index i means the same state in
    // both lists.
    for (size_t i = 0; i < states.size(); ++i)
      if (auto ts = states.at(i).find("transitions"))
        for (size_t k = 0; k < ts->size(); ++k)
          layer.states[i].transitions.push_back(readTransition(ts->at(k), layer, false));
    if (auto any = l.find("anyState"))
      for (size_t k = 0; k < any->size(); ++k) layer.anyState.push_back(readTransition(any->at(k), layer, true));
    c_->layers.push_back(std::move(layer));
  }

  // The layer holds just the states read before this one, so a duplicate name is reported at its
  // later use. "transitions" is allowed as a key here but left for readLayer's second pass.
  AnimatorState readState(const JsonNode& s, const AnimatorLayer& layer) {
    s.allowKeys({"name", "clip", "speed", "transitions"});
    AnimatorState st;
    st.name = s["name"].nonEmptyString();
    if (layer.stateIndex(st.name) >= 0) s["name"].fail(fmt::format("a second state \"{}\"", st.name));
    if (auto sp = s.find("speed")) st.speed = sp->number();
    // A missing clip and an explicit null mean the same: the pointer stays empty, no bindings are
    // made, and length() reports 1 second.
    if (auto c = s.find("clip"); c && !c->isNull()) {
      st.clip = loadClip(*c);
      bindClip(st, *c);
    }
    return st;
  }

  // A missing file and a loader error are both reported at the controller's own node, so the
  // message points to the state that names the clip. The function has no return after the catch
  // because fail does not come back.
  std::shared_ptr<AnimationClip> loadClip(const JsonNode& c) {
    const std::string path = c.assetPath();
    if (!std::filesystem::is_regular_file(world_.contentDir() / path))
      c.fail(fmt::format("no clip file \"{}\" under content/", path));
    try {
      return world_.assets().load<AnimationClip>(path);
    } catch (const Error& e) {
      c.fail(e.what());
    }
  }

  // Gives each track a part index and each curve its parameter, so playing needs no lookups.
  void bindClip(AnimatorState& st, const JsonNode& where) {
    // Parts are shared by the whole controller and matched by path. If one clip moves "Body" and
    // "Body/Arm" they become parts 0 and 1; a later clip with just "Body/Arm" gets trackPart {1}
    // and adds no part.
    for (const auto& track : st.clip->tracks) {
      int part = -1;
      for (size_t i = 0; i < c_->parts.size(); ++i)
        if (c_->parts[i].path == track.path) part = static_cast<int>(i);
      if (part < 0) {
        part = static_cast<int>(c_->parts.size());
        c_->parts.push_back({track.path, 0});
      }
      // Take this reference after the push_back above, which may move the vector's storage. Bits
      // accumulate over clips: position and rotation from one (3) plus scale from another (4) give
      // 7.
      auto& ch = c_->parts[static_cast<size_t>(part)].channels;
      if (!track.position.empty()) ch |= kPosition;
      if (!track.rotation.empty()) ch |= kRotation;
      if (!track.scale.empty()) ch |= kScale;
      // One entry per track, even for a track without keys, so trackPart[i] belongs to tracks[i].
      st.trackPart.push_back(part);
    }
    for (const auto& curve : st.clip->curves) {
      const int p = c_->parameterIndex(curve.parameter);
      // The negative index is tested first, since the cast would turn -1 into a huge subscript.
      if (p < 0 || c_->parameters[static_cast<size_t>(p)].type != ParameterType::Float)
        where.fail(fmt::format("{} has a curve for \"{}\", which is not a float parameter of this controller",
                               st.clip->path(), curve.parameter));
      st.curveParameter.push_back(p);
      bool known = false;
      // Several clips may drive one parameter, which is listed a single time.
      for (int d : c_->curveDrivenParameters) known = known || d == p;
      if (!known) c_->curveDrivenParameters.push_back(p);
    }
  }

  // Needs the layer's complete state list, because the target is resolved here. The anyState flag
  // switches two rules: such a transition may carry "toSelf" but no exit time, and an ordinary one
  // the reverse.
  Transition readTransition(const JsonNode& t, const AnimatorLayer& layer, bool anyState) {
    t.allowKeys({"to", "conditions", "exitTime", "duration", "offset", "toSelf"});
    Transition tr;
    const JsonNode to = t["to"];
    tr.target = layer.stateIndex(to.string());
    if (tr.target < 0) to.fail(fmt::format("unknown state \"{}\"", to.string()));
    if (auto conds = t.find("conditions"))
      for (size_t i = 0; i < conds->size(); ++i) tr.conditions.push_back(readCondition(conds->at(i)));
    if (auto e = t.find("exitTime")) {
      if (anyState) e->fail("a transition from any state has no exit time");
      // The flag keeps an exit time of 0 distinct from having none.
      tr.hasExitTime = true;
      tr.exitTime = e->numberAtLeast(0);
    }
    // With neither, nothing would say when the transition is due.
    if (tr.conditions.empty() && !tr.hasExitTime) t.fail("a transition needs conditions or an exit time");
    if (auto d = t.find("duration")) tr.duration = d->numberAtLeast(0);
    if (auto o = t.find("offset")) {
      tr.offset = o->numberAtLeast(0);
      if (tr.offset > 1) o->fail("an offset is a normalized time from 0 to 1");
    }
    if (auto s = t.find("toSelf")) {
      if (!anyState) s->fail("only transitions from any state take \"toSelf\"");
      tr.toSelf = s->boolean();
    }
    return tr;
  }

  // Resolves the parameter first, because its type decides which modes are valid and how the
  // threshold is read.
  Condition readCondition(const JsonNode& c) {
    c.allowKeys({"parameter", "mode", "threshold"});
    Condition cond;
    const JsonNode param = c["parameter"];
    cond.parameter = c_->parameterIndex(param.string());
    if (cond.parameter < 0) param.fail(fmt::format("unknown parameter \"{}\"", param.string()));
    const ParameterDef& def = c_->parameters[static_cast<size_t>(cond.parameter)];
    const JsonNode modeNode = c["mode"];
    const std::string mode = modeNode.string();
    bool found = false;
    for (const auto& [m, name] : kModes)
      if (mode == name) {
        cond.mode = m;
        found = true;
      }
    if (!found)
      modeNode.fail(fmt::format("unknown mode \"{}\" (use greater, less, equals, notEquals, if or ifNot)", mode));
    if (!modeFits(cond.mode, def.type))
      modeNode.fail(fmt::format("\"{}\" does not apply to the {} parameter \"{}\"", mode, parameterTypeName(def.type),
                                def.name));
    // Comparisons must bring a threshold and "if" or "ifNot" must not, so a threshold that would
    // have no effect is reported instead of ignored.
    const bool compares = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
    auto th = c.find("threshold");
    if (compares && !th) c.fail(fmt::format("\"{}\" needs a \"threshold\"", mode));
    if (!compares && th) th->fail(fmt::format("\"{}\" takes no threshold", mode));
    // Both number types end up in the same float field; an int parameter's threshold is read as an
    // integer first.
    if (th) cond.threshold = def.type == ParameterType::Int ? static_cast<float>(th->integer()) : th->number();
    return cond;
  }

  World& world_;
  JsonDocument doc_;
  std::shared_ptr<AnimatorController> c_ = std::make_shared<AnimatorController>();
};

}  // namespace

void registerControllerAssets(World& world) {
  // The lambda keeps a reference to the world, which must outlive the loader. The reader is a
  // temporary, and the controller survives it through the returned shared pointer.
  world.assets().registerLoader<AnimatorController>(
      [&world](const std::filesystem::path& file, const std::string& path) {
        return ControllerReader(world, path, readTextFile(file.string())).read();
      });
}

}  // namespace engine
