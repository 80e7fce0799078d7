/*
 * Maps icon names to code points of the icon font and encodes code points as UTF-8 text. One
 * sorted table serves the lookup, the list of names and the check of a name, so an entry added
 * there reaches all three. The lookup is a binary search and depends on that order.
 */
#include "ui/icon.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {
// Names as the icon font calls them, by code point. Sorted by name for the lookup.
constexpr std::array<std::pair<const char*, char32_t>, 62> kIcons{{
    {"android", 0xf17b}, {"angle-double-up", 0xf102}, {"arrow-down", 0xf063}, {"arrow-left", 0xf060},
    {"arrow-up", 0xf062}, {"bars", 0xf0c9}, {"bolt", 0xf0e7}, {"bomb", 0xf1e2}, {"bullhorn", 0xf0a1},
    {"bullseye", 0xf140}, {"calendar", 0xf073}, {"car", 0xf1b9}, {"caret-left", 0xf0d9}, {"caret-right", 0xf0da},
    {"check", 0xf00c}, {"chevron-left", 0xf053}, {"chevron-right", 0xf054}, {"circle", 0xf111}, {"cog", 0xf013},
    {"cogs", 0xf085}, {"crosshairs", 0xf05b}, {"database", 0xf1c0}, {"diamond", 0xf219}, {"eject", 0xf052},
    {"film", 0xf008}, {"fire", 0xf06d}, {"flag", 0xf024}, {"forward", 0xf04e}, {"futbol-o", 0xf1e3},
    {"gamepad", 0xf11b}, {"gift", 0xf06b}, {"hand-lizard-o", 0xf258}, {"hand-paper-o", 0xf256},
    {"hand-rock-o", 0xf255}, {"heart", 0xf004}, {"home", 0xf015}, {"info", 0xf129}, {"level-up", 0xf148},
    {"lock", 0xf023}, {"magic", 0xf0d0}, {"map", 0xf279}, {"map-marker", 0xf041}, {"medkit", 0xf0fa},
    {"music", 0xf001}, {"pause", 0xf04c}, {"paw", 0xf1b0}, {"play", 0xf04b}, {"play-circle", 0xf144},
    {"power-off", 0xf011}, {"refresh", 0xf021}, {"repeat", 0xf01e}, {"rocket", 0xf135}, {"shield", 0xf132},
    {"shopping-cart", 0xf07a}, {"sign-out", 0xf08b}, {"sliders", 0xf1de}, {"star", 0xf005},
    {"step-forward", 0xf051}, {"tachometer", 0xf0e4}, {"times", 0xf00d}, {"trophy", 0xf091}, {"undo", 0xf0e2},
}};
}  // namespace

std::optional<char32_t> iconGlyph(const std::string& name) {
  // The comparison is by characters, and a hyphen sorts before letters: "map" comes before
  // "map-marker". An entry out of order could make existing names unfindable.
  auto it = std::lower_bound(kIcons.begin(), kIcons.end(), name,
                             [](const auto& e, const std::string& n) { return e.first < n; });
  // The search stops at the first name not less than the one asked for, which may be a different
  // one: "carx" lands on "check". Past the last name it gives the end, which must not be read.
  if (it == kIcons.end() || it->first != name) return std::nullopt;
  return it->second;
}

std::vector<std::string> iconNames() {
  std::vector<std::string> out;
  for (const auto& [name, code] : kIcons) out.emplace_back(name);
  return out;
}

std::string iconNameProblem(const std::string& name) {
  if (iconGlyph(name)) return {};
  return "\"" + name + "\" is no icon of the icon font";
}

// The lead byte tells the length and each further byte carries six bits. The icons in the table
// take three bytes: 0xf04b becomes EF 81 8B.
std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace engine
