/*
 * Does its work in onEnable, so the switches and texts are applied again each time the component
 * is enabled. The lists and texts come from the reflected fields, and the class has no step that
 * undoes them.
 */
#pragma once
// On a level object: switches scene objects and writes the level's description texts when
// the level is enabled.

#include <string>
#include <vector>

#include "core/handle.h"
#include "level/scene_helpers.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/text.h"

namespace ironshift {

class CurrentLevelHideandSeek : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> hide;
  std::vector<engine::Handle<engine::Object>> show;
  // The text elements to fill; each takes the string at the same place in the next line.
  engine::Handle<engine::Text> enemyname, Description, Leveldescriptiontext;
  std::string name, description, Leveldescription;
  bool showdescription = false;

  void onEnable() override {
    // Hiding comes first, so an object in both lists ends up shown.
    setActiveAll(hide, false);
    setActiveAll(show, true);
    // Without the flag the three text elements keep what they held; the object switches above
    // still apply.
    if (!showdescription) return;
    setText(enemyname, name);
    setText(Description, description);
    setText(Leveldescriptiontext, Leveldescription);
  }

  static void reflect(engine::Reflector<CurrentLevelHideandSeek>& r) {
    r.field("hide", &CurrentLevelHideandSeek::hide)
        .field("show", &CurrentLevelHideandSeek::show)
        .field("enemyname", &CurrentLevelHideandSeek::enemyname)
        .field("Description", &CurrentLevelHideandSeek::Description)
        .field("Leveldescriptiontext", &CurrentLevelHideandSeek::Leveldescriptiontext)
        .field("name", &CurrentLevelHideandSeek::name)
        .field("description", &CurrentLevelHideandSeek::description)
        .field("Leveldescription", &CurrentLevelHideandSeek::Leveldescription)
        .field("showdescription", &CurrentLevelHideandSeek::showdescription);
  }
};

}  // namespace ironshift
