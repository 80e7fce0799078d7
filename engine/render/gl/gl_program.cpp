/*
 * Builds GLSL programs from a dialect header plus a shader body, and sets their uniforms by name.
 * Construction compiles the vertex stage, then the fragment stage, links them, and throws with the
 * driver's log on failure, freeing the GL objects made so far. Locations are looked up once per
 * name and cached. The setters write to the program in use, so use() must come first.
 */
#include "render/gl/gl_program.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/error.h"

namespace engine {

// The version directive has to open the source, so bodies must not carry one. GLSL ES gives
// fragment shaders no default float precision, hence the extra lines.
std::string shaderHeader(ShaderDialect dialect) {
  if (dialect == ShaderDialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

ShaderDialect contextDialect() { return epoxy_is_desktop_gl() ? ShaderDialect::Desktop330 : ShaderDialect::Es300; }

namespace {

GLuint compile(const std::string& label, GLenum stage, const std::string& source) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one character, so data() has room even when the driver reports an empty log.
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    glDeleteShader(s);
    throw Error(fmt::format("the {} {} shader does not compile: {}", label,
                            stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str()));
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const std::string& label, const char* vertexBody, const char* fragmentBody)
    : GlProgram(label, vertexBody, fragmentBody, contextDialect()) {}

GlProgram::GlProgram(const std::string& label, const char* vertexBody, const char* fragmentBody,
                     ShaderDialect dialect) {
  const std::string header = shaderHeader(dialect);
  const GLuint vs = compile(label, GL_VERTEX_SHADER, header + vertexBody);
  GLuint fs = 0;
  // The vertex shader has no owner yet, so a failing fragment stage must free it here.
  try {
    fs = compile(label, GL_FRAGMENT_SHADER, header + fragmentBody);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion and go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    // The destructor does not run when the constructor throws, so the program is deleted by hand.
    glDeleteProgram(id_);
    throw Error(fmt::format("the {} shaders do not link: {}", label, log.c_str()));
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(id_, name);
  // A missing name is cached as -1, which glUniform calls silently ignore.
  locations_.emplace(name, loc);
  return loc;
}

void GlProgram::set(const char* name, int v) { glUniform1i(uniform(name), v); }
void GlProgram::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void GlProgram::set(const char* name, const glm::vec2& v) { glUniform2fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const glm::vec3& v) { glUniform3fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const glm::vec4& v) { glUniform4fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const glm::mat4& v) {
  glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine
