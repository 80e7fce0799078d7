#pragma once
// An icon widget: one named glyph of the icon font (Fork Awesome), centred in its rectangle
// and as large as its shorter side allows, in its colour. Like a label it lets touches through.

#include <optional>
#include <string>
#include <vector>

#include "ui/graphic.h"

namespace engine {

// The icon font's file, found in content/fonts/ or the system's font folders.
inline constexpr const char* kIconFont = "forkawesome-webfont.ttf";

// The glyph drawn for an icon name ("play", "pause", "cog", ...), or none for an unknown name.
std::optional<char32_t> iconGlyph(const std::string& name);
// Every icon name the game may use.
std::vector<std::string> iconNames();
// Why `name` is no icon (a field rule), or nothing.
std::string iconNameProblem(const std::string& name);
// A code point as UTF-8.
std::string utf8(char32_t codepoint);

class Icon : public Graphic {
 public:
  Icon() { raycastTarget = false; }

  std::string icon = "circle";
  // The glyph's size as a share of the rectangle's shorter side.
  float size = 0.8f;

  static void reflect(Reflector<Icon>& r) {
    r.base<Graphic>();
    r.field("icon", &Icon::icon, iconNameProblem);
    r.field("size", &Icon::size);
  }
};

}  // namespace engine
