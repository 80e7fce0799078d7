#include "routes.h"

#include <utility>
#include <vector>

#include "objectives.h"

namespace levelgen {

namespace {

struct Stop {
  double x, z;
};

struct Route {
  std::vector<Stop> stops;
  std::string done;  // the objective box's text once the last checkpoint is reached, or ""
};

// The first level walks the square; the fourth drives the ring road in the car just unlocked;
// the fifth collects the gift boxes' ring; the tenth goes down to the shore to see the ship.
Route routeOf(int index) {
  switch (index) {
    case 0:
      return {{{0, 25}, {25, 25}, {25, 0}},
              "Well done, pilot: the arrow always shows the way. Now find the enemy robot and destroy it."};
    case 3: return {{{74, 0}, {0, 74}, {-74, 0}, {0, -74}}, ""};
    // Beside each gift box, not on it: a box's trigger touching a checkpoint would reach it.
    case 4: return {{{20.67, 7.55}, {-7.55, 20.67}, {-20.67, -7.55}}, ""};
    case 9: return {{{0, 40}, {0, 80}}, ""};
    default: return {};
  }
}

// Whether some mode's group of the level prompts as it starts (its objective, or an alert to
// a new kind): the first checkpoint then leaves the prompt to that.
bool promptsAtStart(int index) {
  if (index >= kFirstPromptedObjective) return true;
  for (const Profile& p : modeProfiles())
    if (!arrivalAlert(index, p).is_null()) return true;
  return false;
}

}  // namespace

ordered_json checkpointRoute(int index) {
  const Route route = routeOf(index);
  if (route.stops.empty()) return nullptr;
  const int count = static_cast<int>(route.stops.size());
  ordered_json arrow = {
      {"name", "Arrow"},
      {"position", {0.0, 7.0, 0.0}},
      {"components", {{{"type", "LookAtTargetController"}, {"smooth", true}, {"damping", 4.0}}}},
      {"children",
       {{{"name", "Tip"},
         {"rotation", {90.0, 0.0, 0.0}},
         {"components",
          {{{"type", "Renderer"}, {"shape", "cone"}, {"size", {1.0, 2.0, 1.0}}, {"materials", {"materials/yellow.json"}}}}}}}}};
  // The controller hides the arrow after the last checkpoint: that is when the route is done.
  if (!route.done.empty())
    arrow["components"].push_back(
        {{"type", "UserMessages"}, {"DisableMessageService", true}, {"DisableMessage", route.done}});
  ordered_json children = ordered_json::array({arrow});
  ordered_json names = ordered_json::array();
  for (int k = 1; k <= count; ++k) {
    const Stop& s = route.stops[static_cast<size_t>(k - 1)];
    const std::string name = fmt::format("Checkpoint_{}", k);
    names.push_back(name);
    // Hidden until the controller makes it the one to reach, so its prompt comes only then.
    ordered_json checkpoint = {
        {"name", name},
        {"active", false},
        {"position", {s.x, 0.0, s.z}},
        {"components",
         {{{"type", "Checkpoint"}},
          {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {6.0, 6.0, 6.0}}, {"center", {0.0, 3.0, 0.0}}},
          {{"type", "Renderer"}, {"shape", "cylinder"}, {"size", {6.0, 0.2, 6.0}}, {"materials", {"materials/glow_orange.json"}}}}}};
    // Its prompt shows when it becomes the one to reach.
    if (k > 1 || !promptsAtStart(index))
      checkpoint["components"].push_back(
          {{"type", "PromptMessage"},
           {"EnableMessageService", true},
           {"EnableMessage", k == count ? fmt::format("Last checkpoint: {} of {}", k, count)
                                        : fmt::format("Checkpoint {} of {}: follow the arrow", k, count)}});
    children.push_back(std::move(checkpoint));
  }
  return {{"name", "CheckpointRoute"},
          {"components", {{{"type", "CheckpointController"}, {"Arrow", "Arrow"}, {"CheckpointsList", names}}}},
          {"children", children}};
}

ordered_json arrivalAlert(int index, const Profile& p) {
  const Standing now = standing(index, p);
  const Standing before = index > 0 ? standing(index - 1, p) : Standing{};
  std::vector<std::string> news;
  if (now.gunners > 0 && before.gunners == 0) news.push_back("gunners");
  if (now.turrets > 0 && before.turrets == 0) news.push_back("turrets");
  if (now.tanks > 0 && before.tanks == 0) news.push_back("tanks");
  if (now.droids > 0 && before.droids == 0) news.push_back("droids");
  if (now.armedCars > 0 && before.armedCars == 0) news.push_back("armed cars");
  if (now.fliers > 0 && before.fliers == 0) news.push_back("flying dragons");
  if (news.empty()) return nullptr;
  std::string list = news.front();
  for (size_t k = 1; k < news.size(); ++k) list += (k + 1 == news.size() ? " and " : ", ") + news[k];
  return {{"name", "ArrivalAlert"},
          {"components",
           {{{"type", "AlertMessages"}, {"EnableMessageService", true}, {"EnableMessage", fmt::format("ALERT: {} ahead!", list)}}}}};
}

}  // namespace levelgen
