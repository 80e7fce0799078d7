/*
 * Fills the world's type table with the UI components under their names, then registers the sprite
 * loader and adds the UI system.
 */
#include "ui/install.h"

#include <memory>

#include "core/world.h"
#include "ui/button.h"
#include "ui/event_relay.h"
#include "ui/hold_button.h"
#include "ui/canvas.h"
#include "ui/icon.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/slider.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui_system.h"

namespace engine {

void installUi(World& world) {
  auto& types = world.types();
  types.add<RectTransform>("RectTransform");
  types.add<Canvas>("Canvas");
  types.add<Image>("Image");
  types.add<Text>("Text");
  types.add<Icon>("Icon");
  types.add<Button>("Button");
  types.add<HoldButton>("HoldButton");
  types.add<EventRelay>("EventRelay");
  // add hands back the type's info, which refineType edits in place to replace the plain write of
  // "value".
  Slider::refineType(types.add<Slider>("Slider"));
  registerSpriteLoader(world);
  world.addSystem(std::make_unique<UiSystem>(world));
}

}  // namespace engine
