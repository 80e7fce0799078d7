#pragma once
// Surfaces that change: a texture that scrolls (water, a road, a conveyor) and a material
// that takes another texture from its list each time it is shown.

#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "model/material.h"
#include "model/renderer.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

// Scrolls its renderer's texture by -`scrollSpeed` a second along v, in game time. The
// renderer's own copy of the material moves, so others sharing it stay still.
class pani : public engine::Component {
 public:
  float scrollSpeed = 0.5f;
  void onFirstFrame() override;
  void onFrame() override;
  static void reflect(engine::Reflector<pani>& r) { r.field("scrollSpeed", &pani::scrollSpeed); }

 private:
  engine::Handle<engine::Renderer> rend_;
};

// Each time it is enabled, puts on `mat` a texture of `sprites` drawn at random, using each
// once before any comes again and never the same twice running. Needs two textures or more.
class SpriteChanger : public engine::Component {
 public:
  std::vector<std::string> sprites;  // texture files under content/
  std::shared_ptr<engine::Material> mat;

  void onEnable() override;
  void SelectRandomEffect();

  static void reflect(engine::Reflector<SpriteChanger>& r) {
    r.field("sprites", &SpriteChanger::sprites)
        .field("mat", &SpriteChanger::mat)
        .field("last", &SpriteChanger::last_)
        .field("previous", &SpriteChanger::previous_);
    r.op("SelectRandomEffect", &SpriteChanger::SelectRandomEffect);
  }

 private:
  int last_ = 0;
  std::vector<int> previous_;
};

}  // namespace ironshift
