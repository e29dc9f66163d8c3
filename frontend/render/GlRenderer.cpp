#include "frontend/render/GlRenderer.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "frontend/render/GlScenePass.h"
#include "frontend/render/GlUiPass.h"

namespace cs {

GlRenderer::GlRenderer(Engine& engine)
    : engine_(engine), scene_(std::make_unique<GlScenePass>()), ui_(std::make_unique<GlUiPass>()) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render() {
  if (!GlContextCurrent()) return;  // the window has closed
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  if (size.x <= 0 || size.y <= 0) return;  // minimised
  scene_->Draw(engine_, size);
  ui_->Draw(size);
}

}  // namespace cs
