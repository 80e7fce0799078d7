// Makes the world's look content: the procedural textures (content/textures/world/*.png) and the
// city's dressing (content/templates/city_dressing.json). Its output is committed; a test
// fails when the two differ.
//   lookgen CONTENT_DIR [OUT_DIR]   (OUT_DIR defaults to CONTENT_DIR: regenerates in place)
#include <filesystem>
#include <fstream>
#include <iostream>

#include "dressing.h"
#include "textures.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: lookgen CONTENT_DIR [OUT_DIR]\n";
    return 2;
  }
  const std::filesystem::path out = argc == 3 ? argv[2] : argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out / "textures" / "world", ec);
  std::filesystem::create_directories(out / "templates", ec);
  for (const auto& r : lookgen::textureRecipes()) {
    const auto file = out / "textures" / "world" / r.file;
    if (!lookgen::writePng(r.paint(), file)) {
      std::cerr << "lookgen: cannot write " << file.string() << "\n";
      return 1;
    }
  }
  const auto dressing = out / "templates" / "city_dressing.json";
  std::ofstream f(dressing);
  f << lookgen::cityDressing().dump(1) << "\n";
  if (!f) {
    std::cerr << "lookgen: cannot write " << dressing.string() << "\n";
    return 1;
  }
  return 0;
}
