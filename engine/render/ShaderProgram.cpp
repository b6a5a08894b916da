/*
 * Turns a vertex and a fragment body into a linked GL program, loading a filed driver binary when
 * one fits and compiling otherwise. build puts the version head on both bodies and makes a key
 * from the full sources and the driver. loadFiled tries that key; on a miss linkSources compiles
 * and fileLinked stores the result for a later start. build needs a current GL context, and on
 * GLES setEmbedded has to come before it, since head reads that static flag.
 */
#include "engine/render/ShaderProgram.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <stdexcept>

#include "engine/platform/BuildCache.h"

namespace hs {
namespace {

constexpr const char* kCacheKind = "shaders";

// Returns a shader object the caller must delete. On failure it is deleted before the throw; the
// zeroed log reads as empty if the driver writes none and is cut at 2047 characters.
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

// The driver and its version: a linked program is only good for the driver that linked it.
std::string driverStamp() {
  std::string stamp;
  // A null from glGetString counts as empty text, and the newline after each keeps neighbouring
  // strings from running together.
  for (GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
    const auto* text = reinterpret_cast<const char*>(glGetString(e));
    stamp += std::string(text ? text : "") + "\n";
  }
  return stamp;
}

// What a program is filed under: its whole sources and the driver.
std::string programKey(const std::string& vertex, const std::string& fragment) {
  return driverStamp() + vertex + "\n//fragment\n" + fragment;
}

bool linked(GLuint program) {
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok != 0;
}

GLuint linkSources(const std::string& vertex, const std::string& fragment, const std::string& name) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, name);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragment, name);
  } catch (...) {
    // Nothing else owns the vertex shader yet, so it has to be freed here before the error goes
    // on.
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  // The hint only counts when set before linking; it asks the driver to keep a binary that
  // fileLinked can fetch.
  glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!linked(program)) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error("shader " + name + " (link): " + log);
  }
  return program;
}

// A program the driver linked before, from the data folder; 0 when there is
// none or the driver refuses it (another driver, a damaged file).
GLuint loadFiled(const std::string& key) {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) return 0;
  std::optional<std::string> filed = BuildCache::find(kCacheKind, key);
  // An entry is the binary format followed by the driver's bytes, so one no longer than the format
  // holds no program.
  if (!filed || filed->size() <= sizeof(GLenum)) return 0;
  GLenum format = 0;
  std::memcpy(&format, filed->data(), sizeof format);
  GLuint program = glCreateProgram();
  glProgramBinary(program, format, filed->data() + sizeof format, static_cast<GLsizei>(filed->size() - sizeof format));
  // A refused binary shows up as a failed link status, and the 0 returned below sends build to the
  // sources.
  if (linked(program)) return program;
  glDeleteProgram(program);
  return 0;
}

// Filing is optional: each early return leaves the program usable but unfiled, so a later start
// compiles again.
void fileLinked(GLuint program, const std::string& key) {
  GLint formats = 0, length = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) return;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::string bytes(sizeof(GLenum) + static_cast<size_t>(length), '\0');
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof format);
  if (written <= 0) return;
  std::memcpy(bytes.data(), &format, sizeof format);
  // The driver may write less than it announced: with length 1000 and written 900 the entry
  // shrinks to 904 bytes, format included.
  bytes.resize(sizeof format + static_cast<size_t>(written));
  BuildCache::keep(kCacheKind, key, bytes);
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::head() {
  return gles_ ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" : "#version 330 core\n";
}

std::string ShaderProgram::filedAs(const char* vertexBody, const char* fragmentBody) {
  return BuildCache::fileFor(kCacheKind, programKey(head() + vertexBody, head() + fragmentBody));
}

void ShaderProgram::build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
  name_ = name;
  std::string vertex = head() + vertexBody, fragment = head() + fragmentBody;
  std::string key = programKey(vertex, fragment);
  program_ = loadFiled(key);
  fromCache_ = program_ != 0;
  if (fromCache_) return;
  program_ = linkSources(vertex, fragment, name);
  fileLinked(program_, key);
}

// A name the program lacks gives -1, which is remembered too; glUniform calls silently ignore that
// location.
GLint ShaderProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

// glUniform writes to the program in use, so use() has to come first. GL_FALSE fits because glm
// stores matrices by column, as GL expects.
void ShaderProgram::set(const char* uniform, const glm::mat3& m) {
  glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* uniform, const glm::mat4& m) {
  glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace hs
