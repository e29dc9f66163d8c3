#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "frontend/render/Gl.h"

namespace cs {

// Whether a GL context is current. GL objects outlive their context when the window closes before
// the engine drops its renderer; their context took them along, so there is nothing to delete.
bool GlContextCurrent();

// What a frame asked of the driver, for the frame-statistics overlay.
struct DrawStats {
  int drawCalls = 0;
  int triangles = 0;
};

// A linked vertex + fragment shader pair with its uniform locations looked up once.
class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Programs this process has linked: a frame that links one waits for the shader compiler.
  static int LinkedCount() { return linked_; }
  // Programs alive now: a software driver keeps each one's compiled forms, a megabyte or more.
  static int LiveCount() { return live_; }
  // Lets the shader compiler free its own tables until the next link; see the definition.
  static void ReleaseCompiler();

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);
  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, const glm::vec2& v) { glUniform2fv(Uniform(name), 1, &v.x); }
  void Set(const char* name, const glm::vec3& v) { glUniform3fv(Uniform(name), 1, &v.x); }
  void Set(const char* name, const glm::vec4& v) { glUniform4fv(Uniform(name), 1, &v.x); }
  void Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }

 private:
  static inline int linked_ = 0, live_ = 0;
  std::string name_;
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace cs
