/*
 * Turns a JSON key map into InputBindings, from either a file in the content directory or the
 * built-in text. Both sources go through the same parse function, which walks the axes and buttons
 * sections and hands each entry to a Reader that checks it and converts names to SDL codes. The
 * first bad value throws an Error naming the source and the path inside it, so a caller gets a
 * complete map or none.
 */
#include "input/bindings.h"

#include <fstream>
#include <sstream>

#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/json_node.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Parsed at run time like a user's file, so a misspelt key here shows up only as an Error when
// defaults() runs. One key may serve several buttons: Escape is in Cancel, MenuBack and
// SkipCutscene, and nothing checks for overlaps.
constexpr const char* kDefaults = R"({
  "axes": {
    "Horizontal": {"negative": ["A", "Left"], "positive": ["D", "Right"], "gamepadAxis": "leftx"},
    "Vertical": {"negative": ["S", "Down"], "positive": ["W", "Up"], "gamepadAxis": "lefty", "invertGamepad": true},
    "Mouse X": {"mouse": "x", "sensitivity": 0.1},
    "Mouse Y": {"mouse": "y", "sensitivity": 0.1}
  },
  "buttons": {
    "Jump": {"keys": ["Space"], "gamepad": ["a"]},
    "Punch": {"keys": ["F"]},
    "Fire1": {"keys": ["Left Ctrl"], "mouse": ["left"], "gamepad": ["x"]},
    "FlyingPunch": {"keys": ["R"], "gamepad": ["y"]},
    "Stomp": {"keys": ["Q"], "gamepad": ["leftshoulder"]},
    "Laser": {"keys": ["G"], "gamepad": ["rightshoulder"]},
    "Kick": {"keys": ["E"], "gamepad": ["b"]},
    "JumpForward": {"keys": ["T"], "gamepad": ["dpup"]},
    "ToDragon": {"keys": ["1"], "gamepad": ["dpleft"]},
    "ToCar": {"keys": ["2"], "gamepad": ["dpdown"]},
    "ToLion": {"keys": ["3"], "gamepad": ["dpright"]},
    "ToRobot": {"keys": ["4"], "gamepad": ["rightstick"]},
    "Fire2": {"keys": ["Left Alt"], "mouse": ["right"]},
    "Submit": {"keys": ["Return"], "gamepad": ["start"]},
    "Cancel": {"keys": ["Escape"], "gamepad": ["back"]},
    "FireBullets": {"keys": ["J"], "gamepad": ["rightshoulder"]},
    "FireMissile": {"keys": ["K"], "gamepad": ["leftshoulder"]},
    "Boost": {"keys": ["Left Shift"], "gamepad": ["y"]},
    "MenuUp": {"keys": ["Up"], "gamepad": ["dpup"]},
    "MenuDown": {"keys": ["Down"], "gamepad": ["dpdown"]},
    "MenuLeft": {"keys": ["Left"], "gamepad": ["dpleft"]},
    "MenuRight": {"keys": ["Right"], "gamepad": ["dpright"]},
    "MenuNext": {"keys": ["Tab"]},
    "MenuSelect": {"keys": ["Return", "Keypad Enter"], "gamepad": ["a"]},
    "MenuBack": {"keys": ["Escape"], "gamepad": ["b", "back"]},
    "SkipCutscene": {"keys": ["Escape"], "gamepad": ["a", "b", "x", "y", "start", "back"]}
  }
})";

// Each method takes `where`, the dotted path to the value it reads, and extends it on the way
// down, so a message can point at something like axes.Horizontal.negative[1].
struct Reader {
  std::string label;

  [[noreturn]] void fail(const std::string& where, const std::string& msg) const {
    throw Error(fmt::format("{}: {}: {}", label, where, msg));
  }

  // A lone string is refused even for a single name; an empty array is accepted and gives an empty
  // list.
  std::vector<std::string> names(const json& j, const std::string& where) const {
    if (!j.is_array()) fail(where, "expected an array of names");
    std::vector<std::string> out;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_string()) fail(fmt::format("{}[{}]", where, i), "expected a name in quotes");
      out.push_back(j[i].get<std::string>());
    }
    return out;
  }

  // The list from names() keeps the array's order and length, so index i in an error is also the
  // position in the JSON.
  std::vector<int> keys(const json& j, const std::string& where) const {
    std::vector<int> out;
    auto ns = names(j, where);
    for (size_t i = 0; i < ns.size(); ++i) {
      int sc = scancodeOf(ns[i]);
      if (!sc) fail(fmt::format("{}[{}]", where, i), fmt::format("unknown key name \"{}\"", ns[i]));
      out.push_back(sc);
    }
    return out;
  }

  float number(const json& j, const std::string& where, float lo) const {
    if (!j.is_number()) fail(where, "expected a number");
    float f = j.get<float>();
    // Written as a negated >= so that NaN, which fails every comparison, is refused too. Both `lo`
    // and 1e6 are themselves allowed.
    if (!(f >= lo) || f > 1e6f) fail(where, fmt::format("must be a number from {} up", lo));
    return f;
  }

  // Fields the JSON leaves out keep AxisBinding's own defaults. A sensitivity goes into both
  // sensitivity fields, because whether this is a mouse axis is settled only after the loop; then
  // the one that does not apply is zeroed. "Mouse X" with 0.1 ends with mouseSensitivity 0.1 and
  // sensitivity 0, whatever the order of its keys.
  AxisBinding axis(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "expected an object");
    AxisBinding a;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string w = where + "." + it.key();
      const json& v = it.value();
      if (it.key() == "negative") a.negative = keys(v, w);
      else if (it.key() == "positive") a.positive = keys(v, w);
      else if (it.key() == "sensitivity") a.sensitivity = a.mouseSensitivity = number(v, w, 0);
      else if (it.key() == "gravity") a.gravity = number(v, w, 0);
      else if (it.key() == "deadZone") {
        a.deadZone = number(v, w, 0);
        // number() has already refused negatives, so the accepted range is 0 up to but not
        // including 1.
        if (a.deadZone >= 1) fail(w, "must be below 1");
      } else if (it.key() == "invertGamepad") {
        if (!v.is_boolean()) fail(w, "expected true or false");
        a.invertGamepad = v.get<bool>();
      } else if (it.key() == "gamepadAxis") {
        if (!v.is_string()) fail(w, "expected an axis name");
        a.gamepadAxis = SDL_GameControllerGetAxisFromString(v.get<std::string>().c_str());
        // SDL gives -1 for an unknown name, while 0 is a real axis (leftx), so the test is for
        // negative and not for zero as with scancodes.
        if (a.gamepadAxis < 0) fail(w, fmt::format("unknown gamepad axis \"{}\"", v.get<std::string>()));
      } else if (it.key() == "mouse") {
        // Comparing JSON directly with a string needs no type check first: a number or array is
        // simply unequal and ends in the error below.
        if (v == "x") a.mouseAxis = 0;
        else if (v == "y") a.mouseAxis = 1;
        else fail(w, "expected \"x\" or \"y\"");
      } else if (it.key() == "does" || it.key() == "touch") {
        if (!v.is_string()) fail(w, "expected a text");  // for the players' controls list only
      } else {
        // Unknown keys are errors, so a misspelt setting is reported instead of silently leaving
        // its default in force.
        fail(w, "unknown key (expected negative, positive, sensitivity, gravity, gamepadAxis, invertGamepad, deadZone, mouse, "
                "does, touch)");
      }
    }
    // Keyboard axes jump unless smoothed; mouse axes use sensitivity as a scale.
    if (a.mouseAxis >= 0) a.sensitivity = 0;
    else a.mouseSensitivity = 0;
    return a;
  }

  // Keys, mouse buttons and gamepad buttons fill separate lists, and each may be left out; an
  // empty object is accepted.
  ButtonBinding button(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "expected an object");
    ButtonBinding b;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string w = where + "." + it.key();
      if (it.key() == "keys") {
        b.keys = keys(it.value(), w);
      } else if (it.key() == "mouse") {
        auto ns = names(it.value(), w);
        for (size_t i = 0; i < ns.size(); ++i) {
          if (ns[i] == "left") b.mouseButtons.push_back(SDL_BUTTON_LEFT);
          else if (ns[i] == "right") b.mouseButtons.push_back(SDL_BUTTON_RIGHT);
          else if (ns[i] == "middle") b.mouseButtons.push_back(SDL_BUTTON_MIDDLE);
          else fail(fmt::format("{}[{}]", w, i), "expected left, right or middle");
        }
      } else if (it.key() == "gamepad") {
        auto ns = names(it.value(), w);
        for (size_t i = 0; i < ns.size(); ++i) {
          int gb = SDL_GameControllerGetButtonFromString(ns[i].c_str());
          // As with axes, 0 is a valid result (button a), so only negatives mean unknown.
          if (gb < 0) fail(fmt::format("{}[{}]", w, i), fmt::format("unknown gamepad button \"{}\"", ns[i]));
          b.gamepadButtons.push_back(gb);
        }
      } else if (it.key() == "does" || it.key() == "touch") {
        if (!it.value().is_string()) fail(w, "expected a text");  // for the players' controls list only
      } else {
        fail(w, "unknown key (expected keys, mouse, gamepad, does, touch)");
      }
    }
    return b;
  }
};

}  // namespace

// Returns 0, SDL's unknown scancode, for an empty or unrecognised name; callers must test for it
// before storing the result.
int scancodeOf(const std::string& name) {
  if (name.empty()) return 0;
  return static_cast<int>(SDL_GetScancodeFromName(name.c_str()));
}

// `label` is used only in error messages. A section that is left out is no error and is not filled
// in from the built-in map.
InputBindings InputBindings::parse(const std::string& label, const std::string& text) {
  const json doc = parseJson(label, text);
  Reader r{label};
  if (!doc.is_object()) throw Error(fmt::format("{}: expected an object with \"axes\" and \"buttons\"", label));
  InputBindings out;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "axes" && it.key() != "buttons")
      r.fail(it.key(), "unknown key (expected axes, buttons)");
    if (!it.value().is_object()) r.fail(it.key(), "expected an object of names");
    for (auto e = it.value().begin(); e != it.value().end(); ++e) {
      if (e.key().empty()) r.fail(it.key(), "an empty name");
      const std::string where = it.key() + "." + e.key();
      if (it.key() == "axes") out.axes[e.key()] = r.axis(e.value(), where);
      else out.buttons[e.key()] = r.button(e.value(), where);
    }
  }
  return out;
}

InputBindings InputBindings::defaults() { return parse("built-in key map", kDefaults); }

// An existing file replaces the built-in map as a whole; the two are not merged, so an action
// missing from the file has no binding. Only an absent file or an empty contentDir falls back to
// the defaults: one that cannot be opened or parsed throws.
InputBindings InputBindings::load(const std::filesystem::path& contentDir) {
  const auto file = contentDir / "input" / "bindings.json";
  // Without the empty check, the relative path input/bindings.json would be looked up in the
  // working directory.
  if (contentDir.empty() || !std::filesystem::exists(file)) return defaults();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error(fmt::format("{}: cannot be read", file.string()));
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(file.string(), ss.str());
}

}  // namespace engine
