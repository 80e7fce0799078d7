#pragma once
// How `expect` and `until` compare what they read with what the script wrote.

#include <string>

#include "reflect/value.h"
#include "scenario/syntax.h"

namespace engine::scenario {

// Floats (and vectors, part by part) are equal within this.
inline constexpr double kFloatTolerance = 1e-4;

// Whether `seen OP expected` holds. Numbers compare as numbers (ints exactly, floats within the
// tolerance), references by identity, an asset with a string by its path, anything with none by
// goneness. Throws ScriptError for kinds that cannot be compared or ordered.
bool compareValues(const Value& seen, CompareOp op, const Value& expected);

}  // namespace engine::scenario
