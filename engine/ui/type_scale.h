#pragma once
// The game's text sizes in canvas units (a 1280 × 720 reference): every screen, generated or
// laid out by hand, sets its texts in one of these, so the same role reads the same size
// everywhere.

#include <array>

namespace engine {

struct TypeScale {
  static constexpr int caption = 16;  // button captions of the HUD, small notes
  static constexpr int body = 20;     // running text, tips, values beside captions
  static constexpr int button = 26;   // menu and dialog buttons
  static constexpr int heading = 32;  // panel headings, big numbers
  static constexpr int title = 52;    // dialog and screen titles
  static constexpr int display = 80;  // the game's name, the victory banner

  static constexpr std::array<int, 6> sizes{caption, body, button, heading, title, display};
  static constexpr bool contains(int size) {
    for (int s : sizes)
      if (s == size) return true;
    return false;
  }
};

}  // namespace engine
