/*
 * Hands a button's scene name to menu::loadScene, which logs failed loads.
 */
#include "frontend/scene_loader.h"

#include "frontend/menu_platform.h"

namespace ironshift {

void SceneLoader::LoadScene(const std::string& sceneName) { menu::loadScene(world(), sceneName); }

}  // namespace ironshift
