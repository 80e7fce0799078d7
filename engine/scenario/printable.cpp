#include "scenario/printable.h"

#include <cstdint>

#include <fmt/format.h>

namespace engine::scenario {
namespace {

// The length of the valid UTF-8 sequence at `s` (shortest form, no surrogates, at most
// U+10FFFF) and its code point, or 0 when the bytes there are not one.
size_t sequenceAt(std::string_view s, char32_t& cp) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  size_t n = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) n = 2, cp = lead & 0x1F, min = 0x80;
  else if ((lead & 0xF0) == 0xE0) n = 3, cp = lead & 0x0F, min = 0x800;
  else if ((lead & 0xF8) == 0xF0) n = 4, cp = lead & 0x07, min = 0x10000;
  else return 0;
  if (s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t cp = 0;
    const size_t n = sequenceAt(text, cp);
    if (n == 0) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    const bool control = (cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
    if (control && cp < 0x80) out += fmt::format("\\x{:02x}", static_cast<unsigned>(cp));
    else if (control) out += fmt::format("\\u{{{:04x}}}", static_cast<unsigned>(cp));
    else out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

}  // namespace engine::scenario
