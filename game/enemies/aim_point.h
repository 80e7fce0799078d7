#pragma once
// Where enemies aim on a player form: some forms are aimed at a part, the rest at their root.

#include <string_view>

namespace engine {
class Object;
}

namespace ironshift {

// The child a named form is aimed at (its index), or -1 for the root. `known` tells whether
// the name is one with its own aim point.
int aimChildIndex(std::string_view formName, bool* known = nullptr);

// The aim point of a form: the child the table names (the root when that child is missing).
engine::Object* aimPointOf(engine::Object& form);

}  // namespace ironshift
