#include "ui/scenario_commands.h"

#include <cmath>

#include <fmt/format.h>

#include "core/world.h"
#include "log/log.h"
#include "scenario/extensions.h"
#include "scene/object.h"
#include "ui/ui_system.h"

namespace engine {

namespace {

UiSystem& ui(World& world, const char* what) {
  UiSystem* u = world.system<UiSystem>();
  if (!u) throw scenario::ScriptError(fmt::format("{}: the UI is not installed", what));
  return *u;
}

scenario::BuiltIn screenSide(int axis) {
  const char* name = axis == 0 ? "Screen.width" : "Screen.height";
  return {
      [axis, name](World& w) { return Value(static_cast<int>(ui(w, name).screenSize()[axis])); },
      [axis, name](World& w, const Value& v) {
        float f = 0;
        if (!v.toFloat(f) || !std::isfinite(f) || f < 1 || f > 16384)
          throw scenario::ScriptError(fmt::format("{} must be a number of pixels from 1 to 16384, got {}", name, v.describe()));
        glm::vec2 s = ui(w, name).screenSize();
        s[axis] = std::round(f);
        ui(w, name).setScreenSize(s);
      },
  };
}

}  // namespace

void addUiScenarioCommands(scenario::Extensions& ext) {
  // A press and release at the centre of the object's rectangle, through the same hit test as
  // a finger: a covered, hidden or uninteractable button does nothing. A finger there would
  // press what covers it; the script named this button, so nothing else is pressed for it.
  auto check = [](std::string_view args) {
    if (args.find_first_not_of(" \t") == std::string_view::npos)
      throw scenario::ScriptError("click needs a reference: click /Canvas/Button");
  };
  ext.addCommand("click", [check](scenario::CommandContext& ctx, std::string_view args) {
    check(args);
    Object* o = ctx.refs.object(args);
    if (!o) throw scenario::ScriptError(fmt::format("click: {} names no object", args));
    UiSystem& u = ui(ctx.world, "click");
    auto r = u.screenRectOf(*o);
    if (!r) throw scenario::ScriptError(fmt::format("click: {} is not on a canvas", o->path()));
    Component* h = u.handlerAt(r->centre());
    if (!h || (&h->object() != o && !h->object().isDescendantOf(*o))) {
      log::info("click {}: {} at its centre, nothing pressed", o->path(),
                h ? "covered by " + h->object().path() : std::string("nothing takes presses"));
      return;
    }
    u.click(r->centre());
  }, check);
  ext.addBuiltIn("Screen.width", screenSide(0));
  ext.addBuiltIn("Screen.height", screenSide(1));
}

}  // namespace engine
