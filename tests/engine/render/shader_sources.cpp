// Writes every shader stage as the driver receives it, in both dialects, for glslang to check:
// DIR/NAME.DIALECT.vert and .frag (DIALECT: gl330, es300).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "render/gl/gl_program.h"
#include "render/gl/shaders.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: shader_sources DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const struct {
    const char* tag;
    engine::ShaderDialect dialect;
  } dialects[] = {{"gl330", engine::ShaderDialect::Desktop330}, {"es300", engine::ShaderDialect::Es300}};
  for (const auto& d : dialects)
    for (const auto& p : engine::shaders::kPrograms) {
      const std::string header = engine::shaderHeader(d.dialect);
      std::ofstream(dir / (std::string(p.name) + "." + d.tag + ".vert")) << header << p.vertex;
      std::ofstream(dir / (std::string(p.name) + "." + d.tag + ".frag")) << header << p.fragmentSource();
    }
  return 0;
}
