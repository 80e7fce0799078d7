/*
 * Registers the services' script hooks: the ads command, the analytics record and three built-in
 * values. The callbacks look up Services in the world they are given when they run, so
 * registration itself needs no world.
 */
#include "services/scenario_commands.h"

#include <fmt/format.h>

#include "core/world.h"
#include "scenario/extensions.h"
#include "core/error.h"
#include "services/ad_settings.h"
#include "services/services.h"

namespace engine {

namespace {
Services& services(World& world) {
  Services* s = world.system<Services>();
  if (!s) throw scenario::ScriptError("the services are not installed");
  return *s;
}
}  // namespace

void addServicesScenarioCommands(scenario::Extensions& ext) {
  // `ads {JSON}`: the network answers by these settings from now on, over what it had.
  ext.addCommand(
      "ads",
      [](scenario::CommandContext& ctx, std::string_view args) {
        AdNetwork& net = services(ctx.world).ads();
        AdSettings base = net.settings();
        // applySettings takes the connection from the settings, so the current state goes into the
        // base. Without this, an ads command that leaves out "internet" would undo an earlier
        // change made through Internet.reachable.
        base.internet = net.internetReachable();
        try {
          // parse finishes or throws before anything is applied, so bad arguments leave the
          // network as it was.
          net.applySettings(AdSettings::parse("ads", std::string(args), base));
        } catch (const Error& e) {
          throw scenario::ScriptError(e.what());
        }
      },
      [](std::string_view args) {
        try {
          // Parsed over the defaults with the result dropped, which checks the arguments without a
          // world.
          AdSettings::parse("ads", std::string(args));
        } catch (const Error& e) {
          throw scenario::ScriptError(e.what());
        }
      });
  ext.addRecord(
      "analytics", [](World& w, std::string_view name) { return services(w).analytics().wasSent(std::string(name)); },
      [](World& w) {
        // Missing services are passed over here, as there is nothing to mark.
        if (Services* s = w.system<Services>()) s->analytics().markRecord();
      });
  ext.addBuiltIn("Internet.reachable", {[](World& w) { return Value(services(w).ads().internetReachable()); },
                                        [](World& w, const Value& v) {
                                          if (!v.is<bool>())
                                            throw scenario::ScriptError(fmt::format("Internet.reachable must be true or false, got {}", v.describe()));
                                          services(w).ads().setInternetReachable(v.as<bool>());
                                        }});
  ext.addBuiltIn("Quality.level", {[](World& w) { return Value(services(w).quality().level()); },
                                   [](World& w, const Value& v) {
                                     const int n = static_cast<int>(services(w).quality().names().size());
                                     // setLevel would clamp a bad index silently; refusing it here
                                     // shows the script's mistake.
                                     if (!v.is<int>() || v.as<int>() < 0 || v.as<int>() >= n)
                                       throw scenario::ScriptError(fmt::format("Quality.level must be an integer from 0 to {}, got {}", n - 1, v.describe()));
                                     services(w).quality().setLevel(v.as<int>());
                                   }});
  // The setter slot, filled for the two values above, is left empty.
  ext.addBuiltIn("Application.quitRequested", {[](World& w) { return Value(services(w).quitRequested()); }, {}});
}

}  // namespace engine
