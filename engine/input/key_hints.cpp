/*
 * Turns key bindings into the hints shown on on-screen buttons. keyOf and stickKeysOf name the
 * first key of each binding, and addKeyHint appends such a name to a button's label. An empty
 * string means there is no key, and addKeyHint ignores it, so a result can be passed on without a
 * check.
 */
#include "input/key_hints.h"

#include <vector>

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

std::string stickKeysOf(const InputBindings& bindings, std::string_view horizontal, std::string_view vertical) {
  const auto h = bindings.axes.find(horizontal);
  const auto v = bindings.axes.find(vertical);
  if (h == bindings.axes.end() || v == bindings.axes.end()) return {};
  const std::vector<int>* sides[] = {&v->second.positive, &h->second.negative, &v->second.negative, &h->second.positive};
  std::vector<std::string> names;
  bool single = true;
  for (const auto* keys : sides) {
    if (keys->empty()) return {};
    names.emplace_back(SDL_GetScancodeName(static_cast<SDL_Scancode>(keys->front())));
    // One longer name is enough to space out all four: W, A, S, D give "WASD", the arrow keys "Up
    // Left Down Right".
    single = single && names.back().size() == 1;
  }
  // Letters read as one word ("WASD"); longer names ("Up") need spaces between them.
  std::string out;
  for (const auto& n : names) out += (out.empty() || single ? "" : " ") + n;
  return out;
}

void addKeyHint(Object& button, std::string_view key) {
  if (key.empty() || !showsKeyHints()) return;
  Object* label = button.find("Label");
  Text* text = label ? label->getComponent<Text>() : nullptr;
  if (!text) return;
  const std::string hint = " [" + std::string(key) + "]";
  // A repeated call with the same key finds its hint at the end and adds nothing.
  if (!text->text.ends_with(hint)) text->text += hint;
}

}  // namespace engine
