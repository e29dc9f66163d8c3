#include "frontend/render/GlProgram.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cs {
namespace {

// Shaders are written for OpenGL 3.3 core. WebGL 2 takes the same language as ES 3.00, where the
// precision of floats, ints and the samplers without a default must be given.
std::string ForThisGl(const char* source) {
#ifdef __EMSCRIPTEN__
  constexpr std::string_view desktop = "#version 330 core\n";
  std::string_view text(source);
  if (text.substr(0, desktop.size()) == desktop)
    return "#version 300 es\n"
           "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\nprecision highp sampler2DArray;\nprecision highp sampler3D;\n" +
           std::string(text.substr(desktop.size()));
#endif
  return source;
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  const std::string text = ForThisGl(source);
  const char* chars = text.c_str();
  glShaderSource(s, 1, &chars, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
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
    glDeleteProgram(id_);
    throw std::runtime_error("shader " + name + " does not link: " + log);
  }
  ++linked_;
  ++live_;
}

void GlProgram::ReleaseCompiler() {
#ifndef __EMSCRIPTEN__  // WebGL has no such call
  // A software driver keeps the shading language's built-in functions, some 6 MiB, from the first
  // compile on; released, the next link builds them again in about 2 ms, so this is done once
  // after a frame's links. The heap's freed pages go back too, or they would stay counted.
  // The call is OpenGL 4.1's, which 3.3 drivers have as an extension (epoxy would abort on it).
  static const bool known = epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
  if (!known) return;
  glReleaseShaderCompiler();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
#endif
}

bool GlContextCurrent() {
  return SDL_GL_GetCurrentContext() != nullptr;
}

GlProgram::~GlProgram() {
  --live_;
  if (GlContextCurrent()) glDeleteProgram(id_);
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  // A name the program lacks is cached too, as -1, a location that glUniform calls ignore.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
  return it->second;
}

}  // namespace cs
