#pragma once
// A linked GLSL program built from the shared shader subset, with cached uniform locations.
// Needs a current GL context.

#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>

namespace engine {

// The first lines a shader body gets: desktop GL 3.3 core, or GLSL ES 3.00 on phones.
enum class ShaderDialect { Desktop330, Es300 };
std::string shaderHeader(ShaderDialect dialect);
// The dialect of the current context: ES 3.00 on an OpenGL ES context, else 3.30 core.
ShaderDialect contextDialect();

class GlProgram {
 public:
  // Compiles and links; throws Error with the compiler's log, naming `label`.
  GlProgram(const std::string& label, const char* vertexBody, const char* fragmentBody);
  GlProgram(const std::string& label, const char* vertexBody, const char* fragmentBody, ShaderDialect dialect);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const;
  int uniform(const char* name);
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, const glm::vec2& v);
  void set(const char* name, const glm::vec3& v);
  void set(const char* name, const glm::vec4& v);
  void set(const char* name, const glm::mat4& v);

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
