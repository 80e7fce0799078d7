// GameManager: the objective box and the prompt.

#include "core/world.h"
#include "level/game_manager.h"
#include "level/platform.h"
#include "level/scene_helpers.h"
#include "level/utf8.h"

namespace ironshift {

namespace {
constexpr float kTypingStep = 0.04f;
constexpr float kPromptTime = 2.5f;
}  // namespace

// The text is emptied before the panel shows, because Typer only appends and would otherwise add
// the new objective to the old one.
void GameManager::ActivateObjectiveBox(const std::string& message) {
  setText(Levelinfopaneltext, "");
  setActive(Levelinfopanel, true);
  startRoutine(Typer(message));
}

// Takes its own copy of the text, since the routine goes on after the caller has returned.
// Appending whole UTF-8 characters keeps a multi-byte one from being shown half written. At 0.04 s
// a step, 50 characters take about 2 s.
engine::Routine GameManager::Typer(std::string instruction) {
  co_await engine::wait::seconds(kTypingStep);
  for (const std::string& ch : utf8Characters(instruction)) {
    if (Levelinfopaneltext) {
      platform::playFromStart(Levelinfopaneltext->object());
      Levelinfopaneltext->text += ch;
    }
    co_await engine::wait::seconds(kTypingStep);
  }
}

// Closing the objective panel is also what starts the enemies: SpawnEnemy follows 2 s later.
void GameManager::HideInfoPanel() {
  setActive(Levelinfopanel, false);
  invoke("SpawnEnemy", 2.0f);
  platform::setListenerVolume(world(), 1);
}

void GameManager::Promptmessage(const std::string& message) {
  setText(messagetext, message);
  setActive(messageprompt, true);
  invoke("Hidepromptmessage", kPromptTime);
}

void GameManager::Hidepromptmessage() { setActive(messageprompt, false); }

}  // namespace ironshift
