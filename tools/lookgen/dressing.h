#pragma once
// The city's dressing around the game scene's buildings: the plaza, the ring road under the
// traffic lanes, the kerbs, roofs, trees and street furniture. Parts only draw (no colliders),
// so play is the same with or without them.

#include <nlohmann/json.hpp>

namespace lookgen {

// The template object (content/templates/city_dressing.json).
nlohmann::ordered_json cityDressing();

}  // namespace lookgen
