// Opens one scene of content/scenes in the game window with every engine concern installed
// (no game components): for looking at levels and effects, and for screenshots:
//
//   scene_viewer Showcase --screenshot 1 showcase.png
//
// Preferences go to a scratch folder, never the player's.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/install_engine.h"
#include "core/error.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"
#include "window/main_loop.h"
#include "window/window_cli.h"
#include "window/window_options.h"

int main(int argc, char** argv) {
  CLI::App app{"Shows one scene in the game window."};
  std::string scene;
  std::string content = IRONSHIFT_CONTENT_DIR;
  engine::WindowOptions window;
  app.add_option("scene", scene, "Scene name under content/scenes")->required();
  app.add_option("--content", content, "The content folder")->check(CLI::ExistingDirectory);
  engine::addWindowFlags(app, window);
  CLI11_PARSE(app, argc, argv);
  window.title = "Ironshift: " + scene;

  try {
    const auto scratch = std::filesystem::temp_directory_path() / "ironshift_scene_viewer";
    std::filesystem::create_directories(scratch);
    engine::World world(engine::WorldOptions{content, 1});
    world.setPrefs(engine::PreferenceStore::open(scratch));
    ironshift::installEngine(world, ironshift::EngineOptions{.headless = true});
    // Any scene file, listed in the build order or not.
    const auto file = std::filesystem::path(content) / "scenes" / (scene + ".json");
    std::ifstream in(file);
    if (!in) throw engine::Error("no scene file " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    world.scenes().loadFromText("scenes/" + scene + ".json", text.str());
    return engine::runWindowed(world, window);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scene_viewer: %s\n", e.what());
    return 1;
  }
}
