#pragma once
// Selectable button decorations: one button that knows its selected and unselected look, and
// a group whose clicked button takes the selected sprite while the others take the unselected
// one.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/sprite.h"
#include "ui/text.h"

namespace ironshift {

class ButtonController : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> buttonText;
  engine::Handle<engine::Image> iconImage, buttonImage;
  glm::vec4 selectedColor{1.0f}, unselectedColor{1.0f};
  bool setButtonSpriteOnSelect = true;
  std::shared_ptr<engine::Sprite> selectedSprite, unselectedSprite;
  int buttonIndex = 0;

  void SetIndex(int index) { buttonIndex = index; }
  void SetText(const std::string& text);
  void SetIcon(const std::shared_ptr<engine::Sprite>& sprite);
  void SetSelected();
  void SetUnselected();
  const engine::Handle<engine::Button>& Button() const { return button; }

  static void reflect(engine::Reflector<ButtonController>& r);
};

class ButtonSelectionManager : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Button>> buttons;  // filled from the children on waking
  std::shared_ptr<engine::Sprite> selectedSprite, unselectedSprite;
  int startingHighlightedIndex = -1;  // -1: nothing highlighted at start

  void OnButtonClicked(int index);
  // The index of `b` in the group, or -1.
  int indexOf(const engine::Button& b) const;

  void onWake() override;

  static void reflect(engine::Reflector<ButtonSelectionManager>& r);
};

}  // namespace ironshift
