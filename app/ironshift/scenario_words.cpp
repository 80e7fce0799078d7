/*
 * Passes the caller's set to the UI, input, audio, animation and services registrars in turn, each
 * adding its own words to it; nothing is kept here between calls.
 */
#include "app/ironshift/scenario_words.h"

#include "animation/scenario_commands.h"
#include "audio/scenario_commands.h"
#include "input/scenario_commands.h"
#include "scenario/extensions.h"
#include "services/scenario_commands.h"
#include "ui/scenario_commands.h"

namespace ironshift {

// A concern that adds words gets one line here.
void addScenarioWords(engine::scenario::Extensions& ext) {
  engine::addUiScenarioCommands(ext);
  engine::addInputScenarioCommands(ext);
  engine::addAudioScenarioCommands(ext);
  engine::addAnimationScenarioCommands(ext);
  engine::addServicesScenarioCommands(ext);
}

}  // namespace ironshift
