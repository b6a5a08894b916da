#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace hs {
namespace {

GLuint compile(GLenum stage, const std::string& source, const std::string& name) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

void ShaderProgram::build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
  name_ = name;
  std::string head =
      gles_ ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" : "#version 330 core\n";
  GLuint vs = compile(GL_VERTEX_SHADER, head + vertexBody, name);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, head + fragmentBody, name);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    throw std::runtime_error("shader " + name + " (link): " + log);
  }
}

GLint ShaderProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

void ShaderProgram::set(const char* uniform, const glm::mat3& m) {
  glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* uniform, const glm::mat4& m) {
  glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace hs
