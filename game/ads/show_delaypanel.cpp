#include "ads/show_delaypanel.h"

#include "core/world.h"
#include "level/scene_helpers.h"
#include "log/log.h"

namespace ironshift {

void showDelaypanel::onEnable() {
  engine::log::info("Showw");
  startRoutine(showAfterDelay());
}

engine::Routine showDelaypanel::showAfterDelay() {
  // Game time: at time scale 0 the panel never comes.
  co_await engine::wait::seconds(1.0f);
  engine::log::info("Show");
  setActive(showobject, true);
  world().time().timeScale = 0;
}

}  // namespace ironshift
