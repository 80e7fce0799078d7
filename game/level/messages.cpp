/*
 * Hands each text to the GameManager that is live at that moment, and drops it when there is none.
 */
#include "level/messages.h"

#include "core/world.h"
#include "level/game_manager.h"
#include "level/platform.h"
#include "scene/object.h"

namespace ironshift {

void UserMessages::Send(const std::string& text) {
  if (GameManager* gm = GameManager::live()) gm->ActivateObjectiveBox(text);
}

void PromptMessage::Send(const std::string& text) {
  if (GameManager* gm = GameManager::live()) gm->Promptmessage(text);
}

void AlertMessages::Send(const std::string& text) {
  if (GameManager* gm = GameManager::live()) gm->Promptmessage(text);
}

// Sets volume and time scale together; both keep these values until other code changes them.
void pause::PauseButton() {
  platform::setListenerVolume(world(), 0);
  world().time().timeScale = 0;
}

}  // namespace ironshift
