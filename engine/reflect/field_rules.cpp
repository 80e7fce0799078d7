/*
 * Checks single field values, returning an empty string when a value passes and the reason when it
 * does not.
 */
#include "reflect/field_rules.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

namespace engine {

std::string assetPathProblem(const std::string& path) {
  const std::filesystem::path rel(path);
  if (path.empty() || rel.is_absolute()) return fmt::format("path '{}' must be relative to the content folder", path);
  // Compares whole path parts: 'a/../b' is refused, 'a..b' passes.
  for (const auto& part : rel)
    if (part == "..") return fmt::format("path '{}' must not contain '..'", path);
  return {};
}

std::string negativeProblem(const float& value) {
  if (std::isfinite(value) && value >= 0) return {};
  return fmt::format("must be a number of at least 0, not {}", value);
}

}  // namespace engine
