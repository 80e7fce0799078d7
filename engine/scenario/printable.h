#pragma once
// Messages about a script quote its text, which may hold any bytes: before they reach a
// terminal or a log, bytes that are not valid UTF-8 and control characters (an escape sequence
// could repaint the terminal) are written as \xNN or \u{NNNN}. Line breaks stay.

#include <string>
#include <string_view>

namespace engine::scenario {

std::string printable(std::string_view text);

}  // namespace engine::scenario
