/*
 * Turns a text such as 800x600 into a size, accepting whole numbers from 1 to 16384 on both sides.
 */
#include "window/window_options.h"

#include <charconv>

#include <fmt/format.h>

#include "core/error.h"

namespace engine {

glm::ivec2 parseWindowSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  auto number = [&](std::string_view part, int& out) {
    // from_chars stops at the first character it cannot use, so the end check below refuses "720p"
    // and the second part of "1280x720x2".
    const auto r = std::from_chars(part.data(), part.data() + part.size(), out);
    return !part.empty() && r.ec == std::errc() && r.ptr == part.data() + part.size() && out > 0 && out <= 16384;
  };
  int w = 0, h = 0;
  if (x == std::string_view::npos || !number(text.substr(0, x), w) || !number(text.substr(x + 1), h))
    throw Error(fmt::format("window size \"{}\" is not WIDTHxHEIGHT in pixels (e.g. 1280x720)", text));
  return {w, h};
}

}  // namespace engine
