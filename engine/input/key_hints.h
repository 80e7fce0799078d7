#pragma once
// On a desktop the on-screen buttons show the key that presses them beside their label
// ("JUMP [Space]"), so a player at a keyboard finds the keys on screen. Phones show the label
// alone.

#include <string>
#include <string_view>

namespace engine {

struct InputBindings;
class Object;

// Whether this platform has a keyboard to hint at (false on phones).
bool showsKeyHints();

// The SDL name of the first key bound to virtual button `button` ("Space"), or empty.
std::string keyOf(const InputBindings& bindings, std::string_view button);

// The keys that push a stick bound to the two axes, up, left, down, right ("WASD"), or empty
// when an axis has no keys.
std::string stickKeysOf(const InputBindings& bindings, std::string_view horizontal, std::string_view vertical);

// Adds " [KEY]" to the text of `button`'s child "Label", once; nothing without a label or key,
// or where there is no keyboard.
void addKeyHint(Object& button, std::string_view key);

}  // namespace engine
