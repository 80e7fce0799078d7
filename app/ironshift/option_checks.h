#pragma once
// Checks of command-line values shared by the game and the automated player: a number that
// does not fit, or an empty path, is a bad command line (exit status 2), never a silent
// clamp, wrap or default.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>

namespace ironshift {

// A whole number from 0 to the largest T: a leading minus would wrap an unsigned option
// round, and a number past the top would be clamped to it.
template <typename T>
CLI::Validator wholeNumber() {
  return CLI::Validator(
      [](const std::string& text) -> std::string {
        T value{};
        const char* end = text.data() + text.size();
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        const auto [at, ec] = std::from_chars(text.data(), end, value);
        if (!digits || ec != std::errc() || at != end)
          return "must be a whole number from 0 to " + std::to_string(std::numeric_limits<T>::max()) + ", not " + text;
        return {};
      },
      "WHOLE");
}

// A number of seconds from 0 to a billion (some 30 years), so frame counts made from it fit.
extern const CLI::Validator kSeconds;

// A path or name that is not empty: an empty --data-dir would quietly mean the default one.
extern const CLI::Validator kNotEmpty;

}  // namespace ironshift
