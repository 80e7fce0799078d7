#pragma once
// Loads a scene by name from a button: the scene picks where its buttons lead.

#include <string>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class SceneLoader : public engine::Component {
 public:
  void LoadScene(const std::string& sceneName);

  static void reflect(engine::Reflector<SceneLoader>& r) { r.op("LoadScene", &SceneLoader::LoadScene); }
};

}  // namespace ironshift
