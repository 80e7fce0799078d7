#include "app/ironshift/scenario_words.h"

#include "scenario/extensions.h"

#if IRONSHIFT_HAS_UI
#include "ui/scenario_commands.h"
#endif
#if IRONSHIFT_HAS_INPUT
#include "input/scenario_commands.h"
#endif
#if IRONSHIFT_HAS_AUDIO
#include "audio/scenario_commands.h"
#endif
#if IRONSHIFT_HAS_ANIMATION
#include "animation/scenario_commands.h"
#endif
#if IRONSHIFT_HAS_SERVICES
#include "services/scenario_commands.h"
#endif

namespace ironshift {

// A concern that adds words gets one guarded line here.
void addScenarioWords(engine::scenario::Extensions& ext) {
#if IRONSHIFT_HAS_UI
  engine::addUiScenarioCommands(ext);
#endif
#if IRONSHIFT_HAS_INPUT
  engine::addInputScenarioCommands(ext);
#endif
#if IRONSHIFT_HAS_AUDIO
  engine::addAudioScenarioCommands(ext);
#endif
#if IRONSHIFT_HAS_ANIMATION
  engine::addAnimationScenarioCommands(ext);
#endif
#if IRONSHIFT_HAS_SERVICES
  engine::addServicesScenarioCommands(ext);
#endif
  (void)ext;
}

}  // namespace ironshift
