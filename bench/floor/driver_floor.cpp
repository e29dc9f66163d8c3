// What the GL driver holds with nothing of ours: a 1280 x 720 window, an OpenGL 3.3 core context
// with a depth buffer, one shaded triangle and 60 frames. Linked with SDL2 and libepoxy alone, so
// its peak is the floor the game's own memory is measured above. Prints the peak resident memory
// in MiB.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) return 1;
  const char* vertex =
      "#version 330 core\nvoid main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, "
      "gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0); }";
  const char* fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.4, 0.6, 0.9, 1.0); }";
  GLuint program = glCreateProgram();
  for (auto [stage, source] :
       {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }
  glLinkProgram(program);
  glUseProgram(program);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  for (int frame = 0; frame < 60; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) std::printf("%.1f\n", std::stod(line.substr(6)) / 1024.0);
  return 0;
}
