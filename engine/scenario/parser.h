#pragma once
// Reads scenario scripts: one command a line, `#` to the end of the line is a comment (outside
// strings), strings in double quotes with \" and \\ escapes. Every bad line is refused before
// anything runs, with its file and line.

#include <filesystem>
#include <string>
#include <string_view>

#include "scenario/syntax.h"

namespace engine::scenario {

class Extensions;

// The whole script; throws ScriptError "FILE:LINE: message" at the first bad line. Command words
// and `expect X contains` subjects not built in are looked up in `ext`.
Script parseScript(std::string_view text, const std::string& file, const Extensions& ext);
// Reads and parses a script file; throws ScriptError when it cannot be read.
Script readScript(const std::filesystem::path& file, const Extensions& ext);
// One REF on its own, for extension commands that take one; throws ScriptError.
Ref parseRef(std::string_view text, const Extensions& ext);

}  // namespace engine::scenario
