/*
 * Adds the script commands press, release and axis, which act on the world's input system. Each is
 * registered with two functions built on the same parsers: the first carries the command out, the
 * second only parses the arguments and throws ScriptError on bad ones, needing no world.
 */
#include "input/scenario_commands.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "core/world.h"
#include "input/input_system.h"
#include "scenario/extensions.h"

namespace engine {

namespace {

// Shared by all script presses, so a release lets go of what any earlier press command held.
constexpr const char* kScriptSource = "script";

InputSystem& input(World& world, std::string_view what) {
  InputSystem* in = world.system<InputSystem>();
  if (!in) throw scenario::ScriptError(fmt::format("{}: input is not installed", what));
  return *in;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Strips the quotes of a quoted name ("Mouse X" has a space).
std::string nameOf(std::string_view args, std::string_view command) {
  args = trim(args);
  if (args.size() >= 2 && args.front() == '"' && args.back() == '"') args = args.substr(1, args.size() - 2);
  if (args.empty()) throw scenario::ScriptError(fmt::format("{} needs a key or button name", command));
  return std::string(args);
}

// `axis NAME = VALUE`: the axis and the value it is held at (none lets it go).
struct AxisArgs {
  std::string name;
  std::optional<float> value;
};

AxisArgs axisArgs(std::string_view args) {
  // Splits at the last '=', so a name may contain one itself.
  const size_t eq = args.rfind('=');
  if (eq == std::string_view::npos) throw scenario::ScriptError("axis needs NAME = VALUE: axis Horizontal = 1");
  AxisArgs a{nameOf(args.substr(0, eq), "axis"), std::nullopt};
  const std::string_view v = trim(args.substr(eq + 1));
  if (v == "none") return a;
  float f = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The whole text must be one finite number: "1x", "inf" and "nan" are refused.
  if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(f))
    throw scenario::ScriptError(fmt::format("axis {}: \"{}\" is not a number", a.name, v));
  a.value = f;
  return a;
}

void pressOrRelease(scenario::CommandContext& ctx, std::string_view args, bool press) {
  const char* cmd = press ? "press" : "release";
  InputSystem& in = input(ctx.world, cmd);
  const std::string name = nameOf(args, cmd);
  // A name counts as a key only if SDL knows it and no bound button is called the same. A key goes
  // through pressKey, which also presses the buttons bound to it; any other name becomes a virtual
  // button, bound or not.
  if (int sc = scancodeOf(name); sc && !in.bindings().buttons.count(name)) {
    if (press) in.pressKey(sc);
    else in.releaseKey(sc);
  } else if (press) {
    in.pressButton(name, kScriptSource);
  } else {
    in.releaseButton(name, kScriptSource);
  }
}

}  // namespace

void addInputScenarioCommands(scenario::Extensions& ext) {
  ext.addCommand(
      "press", [](scenario::CommandContext& ctx, std::string_view args) { pressOrRelease(ctx, args, true); },
      [](std::string_view args) { nameOf(args, "press"); });
  ext.addCommand(
      "release", [](scenario::CommandContext& ctx, std::string_view args) { pressOrRelease(ctx, args, false); },
      [](std::string_view args) { nameOf(args, "release"); });
  ext.addCommand(
      "axis",
      [](scenario::CommandContext& ctx, std::string_view args) {
        const AxisArgs a = axisArgs(args);
        input(ctx.world, "axis").holdAxis(a.name, a.value);
      },
      [](std::string_view args) { axisArgs(args); });
}

}  // namespace engine
