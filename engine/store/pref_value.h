#pragma once
// The values a preference can hold, shared by the store and the file behind it.

#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The type a preference key currently holds.
enum class PrefKind { Int, Float, String };

// A preference value; the alternative's index is its PrefKind.
using PrefValue = std::variant<int, float, std::string>;

// One preference as a developer overlay lists it.
struct PrefEntry {
  std::string key;
  PrefKind kind;
  std::string value;  // as text, see valueText()
};

// The kind a value holds.
PrefKind prefKindOf(const PrefValue& value);
// Lower-case name for log lines and the file: "int", "float" or "string".
std::string_view kindName(PrefKind kind);
// Numbers in the shortest decimal form that reads back to the same value; strings as they are.
std::string valueText(const PrefValue& value);
// Exact equality: floats compare by their bits, so -0 differs from 0 and a NaN equals itself.
bool sameValue(const PrefValue& a, const PrefValue& b);

}  // namespace engine
