/*
 * CLI11 validators: each returns an empty string to accept the text, or the message to refuse it
 * with.
 */
#include "app/ironshift/option_checks.h"

#include <cmath>
#include <exception>

namespace ironshift {

const CLI::Validator kSeconds(
    [](const std::string& text) -> std::string {
      double d = -1;
      try {
        size_t used = 0;
        d = std::stod(text, &used);
        if (used != text.size()) d = -1;
      } catch (const std::exception&) {
      }
      // A throw or leftover text ("5s" uses 1 of 2 characters) arrives here as -1; the negated
      // test also refuses NaN.
      if (!(d >= 0) || d > 1e9) return "must be a number of seconds from 0 to 1e9, not " + text;
      return {};
    },
    "SECONDS");

const CLI::Validator kNotEmpty(
    [](const std::string& text) -> std::string { return text.empty() ? "must not be empty" : std::string(); },
    "NOT EMPTY");

}  // namespace ironshift
