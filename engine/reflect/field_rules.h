#pragma once
// Rules a field's value must keep, checked wherever data sets the field (scene and template
// files, scripts, the console), so a value that makes no sense is refused naming the field
// instead of misbehaving later. Each returns why a value breaks it, or nothing.

#include <string>

namespace engine {

// A path names a file under a content folder: not empty, not absolute, never climbing out
// with "..".
std::string assetPathProblem(const std::string& path);

// A finite number of at least 0: masses, drags, durations.
std::string negativeProblem(const float& value);

}  // namespace engine
