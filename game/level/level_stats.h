#pragma once
// The settings of one level object: its time limit, points target and objective text.

#include <string>

#include "reflect/field_rules.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class LevelStats : public engine::Component {
 public:
  bool showtext = false;
  float time = 0;
  int pointsToWin = 0;
  std::string message;
  int mode = 0;
  std::string freemode;

  // Free mode: the free-mode objective and a target no level reaches.
  void onWake() override;
  // Shows the level's objective when the level object is enabled.
  void onEnable() override;

  static void reflect(engine::Reflector<LevelStats>& r) {
    r.field("showtext", &LevelStats::showtext)
        .field("time", &LevelStats::time, engine::negativeProblem)
        .field("pointsToWin", &LevelStats::pointsToWin)
        .field("message", &LevelStats::message)
        .field("mode", &LevelStats::mode)
        .field("freemode", &LevelStats::freemode);
  }
};

}  // namespace ironshift
