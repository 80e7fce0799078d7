/*
 * Turns command-line options into a level start and stores it as preferences.
 * takeLevelStartOptions checks each argument against a table of names and ranges, fills the
 * matching field and passes other arguments on in order; the first bad option ends the scan.
 * writeLevelStart saves just the values that were given.
 */
#include "level/start_options.h"

#include <charconv>
#include <string_view>

#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

namespace {

struct OptionRule {
  std::string_view name;
  int min, max;
  // Points at the LevelStart field the option fills, so one loop can serve the whole table.
  std::optional<int> LevelStart::*slot;
};
constexpr OptionRule kOptions[] = {{"--mode", 0, 3, &LevelStart::mode},
                           {"--custom", 0, 2, &LevelStart::custom},
                           {"--level", 1, kLastLevelIndex + 1, &LevelStart::level}};

// Succeeds only if the whole text is a number: "12" passes, while "12x", "+5" and an empty text
// fail.
bool parseInt(std::string_view text, int& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

const char* const kLevelStartHelp =
    "Starting a level (any of these starts in \"GamePlay\" instead of the first screen):\n"
    "  --mode M                    0 classic, 1 mech robot, 2 custom, 3 free mode\n"
    "  --custom C                  the custom form: 0 dragon, 1 car, 2 lion\n"
    "  --level L                   level number 1 to 50, as the level buttons show it";

LevelStartArgs takeLevelStartOptions(int argc, const char* const* argv) {
  LevelStartArgs out;
  bool hasScene = false;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    const OptionRule* rule = nullptr;
    std::string_view value;
    bool inlineValue = false;
    // Accepts "--level 5" and "--level=5". The character after the name must be '=', so
    // "--levels=5" matches no rule and goes to rest.
    for (const OptionRule& s : kOptions) {
      if (arg == s.name) {
        rule = &s;
      } else if (arg.size() > s.name.size() && arg.substr(0, s.name.size()) == s.name && arg[s.name.size()] == '=') {
        rule = &s;
        value = arg.substr(s.name.size() + 1);
        inlineValue = true;
      }
    }
    if (!rule) {
      if (arg == "--scene" || arg.substr(0, 8) == "--scene=") hasScene = true;
      out.rest.emplace_back(arg);
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= argc) {
        out.error = std::string(rule->name) + " needs a value";
        return out;
      }
      // The next argument is taken whatever it looks like, so in "--mode --level" the second word
      // fails the number check.
      value = argv[++i];
    }
    int v = 0;
    if (!parseInt(value, v) || v < rule->min || v > rule->max) {
      // On an error, start and rest hold just what was read before the bad option.
      out.error = std::string(rule->name) + " must be a whole number from " + std::to_string(rule->min) + " to " +
                  std::to_string(rule->max) + ", not " + std::string(value);
      return out;
    }
    out.start.*(rule->slot) = v;
  }
  if (out.start.any() && !hasScene) {
    out.rest.emplace_back("--scene");
    out.rest.emplace_back("GamePlay");
  }
  return out;
}

void writeLevelStart(engine::PreferenceStore& prefs, const LevelStart& start) {
  if (start.mode) prefs.setInt(keys::kMode, *start.mode);
  if (start.custom) prefs.setInt(keys::kCustom, *start.custom);
  if (start.level) {
    // With a level of 7 alone and a stored mode of 1, index 6 goes under the key for mode 1.
    const int mode = start.mode ? *start.mode : prefs.getInt(keys::kMode, 0);
    if (auto key = currentLevelKey(mode)) prefs.setInt(*key, *start.level - 1);
  }
}

}  // namespace ironshift
