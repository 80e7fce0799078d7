#include "input/key_hints.h"

#include <SDL.h>

#include "input/bindings.h"
#include "scene/object.h"
#include "ui/text.h"

namespace engine {

bool showsKeyHints() {
#ifdef __ANDROID__
  return false;
#else
  return true;
#endif
}

std::string keyOf(const InputBindings& bindings, std::string_view button) {
  const auto it = bindings.buttons.find(button);
  if (it == bindings.buttons.end() || it->second.keys.empty()) return {};
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(it->second.keys.front()));
}

void addKeyHint(Object& button, std::string_view key) {
  if (key.empty() || !showsKeyHints()) return;
  Object* label = button.find("Label");
  Text* text = label ? label->getComponent<Text>() : nullptr;
  if (!text) return;
  const std::string hint = " [" + std::string(key) + "]";
  if (!text->text.ends_with(hint)) text->text += hint;
}

}  // namespace engine
