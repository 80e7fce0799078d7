/*
 * Changes the look of buttons as they are selected, for a single button or a whole group.
 * ButtonController repaints only when a caller tells it to. ButtonSelectionManager gathers its
 * buttons on waking and listens to their clicks; a click, a starting index or an outside call all
 * go through OnButtonClicked, which resets every sprite from one index.
 */
#include "frontend/button_selection.h"

#include "scene/object.h"

namespace ironshift {

namespace {
void paint(const engine::Handle<engine::Image>& image, const glm::vec4& colour, bool setSprite,
           const std::shared_ptr<engine::Sprite>& sprite) {
  if (!image) return;
  image->color = colour;
  // An unset sprite is assigned too, and replaces the one the image had.
  if (setSprite) image->sprite = sprite;
}
}  // namespace

void ButtonController::SetText(const std::string& text) {
  if (buttonText) buttonText->text = text;
}

void ButtonController::SetIcon(const std::shared_ptr<engine::Sprite>& sprite) {
  if (iconImage) iconImage->sprite = sprite;
}

// The flag governs both directions: with it off, selecting and unselecting change only the colour.
void ButtonController::SetSelected() { paint(buttonImage, selectedColor, setButtonSpriteOnSelect, selectedSprite); }
void ButtonController::SetUnselected() {
  paint(buttonImage, unselectedColor, setButtonSpriteOnSelect, unselectedSprite);
}

void ButtonController::reflect(engine::Reflector<ButtonController>& r) {
  r.field("button", &ButtonController::button)
      .field("buttonText", &ButtonController::buttonText)
      .field("iconImage", &ButtonController::iconImage)
      .field("buttonImage", &ButtonController::buttonImage)
      .field("selectedColor", &ButtonController::selectedColor)
      .field("unselectedColor", &ButtonController::unselectedColor)
      .field("setButtonSpriteOnSelect", &ButtonController::setButtonSpriteOnSelect)
      .field("selectedSprite", &ButtonController::selectedSprite)
      .field("unselectedSprite", &ButtonController::unselectedSprite)
      .field("buttonIndex", &ButtonController::buttonIndex);
  r.op("SetIndex", &ButtonController::SetIndex)
      .op("SetText", &ButtonController::SetText)
      .op("SetSelected", &ButtonController::SetSelected)
      .op("SetUnselected", &ButtonController::SetUnselected);
}

void ButtonSelectionManager::onWake() {
  // The list is also a reflected field, so entries it already holds would otherwise stand before
  // the gathered ones and shift the indices.
  buttons.clear();
  for (size_t i = 0; i < object().childCount(); ++i)
    for (auto* b : object().child(i)->getComponentsInChildren<engine::Button>(true)) buttons.emplace_back(b);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    // The index is captured by value and stays tied to the button's place, so `buttons` must not
    // be reordered after this.
    buttons[i]->onClick.addListener([this, index] { OnButtonClicked(index); });
  }
  if (startingHighlightedIndex >= 0) OnButtonClicked(startingHighlightedIndex);
}

// An index outside the list matches no button and leaves all of them unselected: with three
// buttons, index 3 lights none. Unset entries are skipped but keep their slot, so the others keep
// their numbers.
void ButtonSelectionManager::OnButtonClicked(int index) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    if (auto* image = buttons[i]->object().getComponent<engine::Image>())
      image->sprite = static_cast<int>(i) == index ? selectedSprite : unselectedSprite;
  }
}

int ButtonSelectionManager::indexOf(const engine::Button& b) const {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].get() == &b) return static_cast<int>(i);
  return -1;
}

void ButtonSelectionManager::reflect(engine::Reflector<ButtonSelectionManager>& r) {
  r.field("buttons", &ButtonSelectionManager::buttons)
      .field("selectedSprite", &ButtonSelectionManager::selectedSprite)
      .field("unselectedSprite", &ButtonSelectionManager::unselectedSprite)
      .field("startingHighlightedIndex", &ButtonSelectionManager::startingHighlightedIndex);
  r.op("OnButtonClicked", &ButtonSelectionManager::OnButtonClicked);
}

}  // namespace ironshift
