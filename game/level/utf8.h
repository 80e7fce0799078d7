#pragma once
// Splits UTF-8 text into its characters, so typed-in text never shows half a character.

#include <string>
#include <string_view>
#include <vector>

namespace ironshift {

// Each character of `text` as its own string; a broken byte counts as one character.
inline std::vector<std::string> utf8Characters(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + len > text.size()) len = 1;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) { len = 1; break; }
    out.emplace_back(text.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace ironshift
