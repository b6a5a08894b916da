#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"

namespace hs {

// One linked GL program. Sources are written once for both GL 3.3 core and
// GLES 3.0; the version line (and the ES precision line) is put in front here.
class ShaderProgram {
public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  // Throws std::runtime_error with the compiler's log when a stage fails.
  // Where the driver can hand out linked programs, each is filed in the data
  // folder (BuildCache, kind "shaders") under a hash of its sources and the
  // driver, and a later start loads it instead of compiling.
  void build(const std::string& name, const char* vertexBody, const char* fragmentBody);
  // Whether build found the linked program in the data folder.
  bool fromCache() const { return fromCache_; }
  // The data folder's file for a program of these sources on this driver ("" without a data folder).
  static std::string filedAs(const char* vertexBody, const char* fragmentBody);
  void use() const { glUseProgram(program_); }
  GLuint id() const { return program_; }

  GLint location(const char* uniform);
  void set(const char* uniform, float v) { glUniform1f(location(uniform), v); }
  void set(const char* uniform, int v) { glUniform1i(location(uniform), v); }
  void set(const char* uniform, glm::vec2 v) { glUniform2f(location(uniform), v.x, v.y); }
  void set(const char* uniform, glm::vec3 v) { glUniform3f(location(uniform), v.x, v.y, v.z); }
  void set(const char* uniform, glm::vec4 v) { glUniform4f(location(uniform), v.x, v.y, v.z, v.w); }
  void set(const char* uniform, const glm::vec4* v, int count) { glUniform4fv(location(uniform), count, &v[0].x); }
  void set(const char* uniform, const glm::mat3& m);
  void set(const char* uniform, const glm::mat4& m);

  // "#version 330 core" on desktop GL, "#version 300 es" on GLES.
  static void setEmbedded(bool gles) { gles_ = gles; }

private:
  GLuint program_ = 0;
  bool fromCache_ = false;
  std::string name_;
  std::unordered_map<std::string, GLint> locations_;
  static std::string head();
  static inline bool gles_ = false;
};

}  // namespace hs
