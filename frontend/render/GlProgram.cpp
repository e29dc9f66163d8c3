/*
 * Compiles two shader stages, links them into a program and caches its uniform locations. A stage
 * that does not compile or link ends in an exception carrying the driver's log, so a constructed
 * GlProgram is linked. The Set overloads go through Uniform and write to the program in use, so
 * Use must come first.
 */
#include "frontend/render/GlProgram.h"

#include <SDL.h>

#include <stdexcept>
#include <vector>

namespace cs {
namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The extra byte leaves room for a terminator and keeps the log a valid empty string when the
    // driver reports length 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(s, length, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error("shader " + name +
                             (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log.data());
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource)
    : name_(name) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Detached, the stages are deleted at once: an attached one would keep its compiled form (a
  // megabyte or two in a software driver) for as long as the program lives.
  glDetachShader(id_, vs);
  glDetachShader(id_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // The destructor does not run when the constructor throws, so the program is deleted here.
    glDeleteProgram(id_);
    throw std::runtime_error("shader " + name + " does not link: " + log);
  }
}

bool GlContextCurrent() {
  return SDL_GL_GetCurrentContext() != nullptr;
}

GlProgram::~GlProgram() {
  if (GlContextCurrent()) glDeleteProgram(id_);
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  // A name the program lacks is cached too, as -1, a location that glUniform calls ignore.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
  return it->second;
}

}  // namespace cs
