#include "frontend/render/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "frontend/render/GlScenePass.h"
#include "frontend/render/GlUiPass.h"

namespace cs {

GlRenderer::GlRenderer(Engine& engine)
    : engine_(engine), scene_(std::make_unique<GlScenePass>()), ui_(std::make_unique<GlUiPass>()) {}

GlRenderer::~GlRenderer() {
  if (!GlContextCurrent() || !targetFbo_) return;
  glDeleteFramebuffers(1, &targetFbo_);
  glDeleteRenderbuffers(1, &targetColor_);
  glDeleteRenderbuffers(1, &targetDepth_);
}

void GlRenderer::SetRenderScale(float scale) {
  renderScale_ = std::clamp(scale, 0.5f, 1.0f);
}

void GlRenderer::ResizeTarget(glm::ivec2 size) {
  if (size == targetSize_) return;
  if (!targetFbo_) {
    glGenFramebuffers(1, &targetFbo_);
    glGenRenderbuffers(1, &targetColor_);
    glGenRenderbuffers(1, &targetDepth_);
  }
  targetSize_ = size;
  glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render() {
  stats_ = {};
  if (!drawing_ || !GlContextCurrent()) return;  // hidden, or the window has closed
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  if (size.x <= 0 || size.y <= 0) return;  // minimised
  // Fewer pixels on screen need fewer texels in the shadow map for the same look.
  scene_->SetShadowMapSize(renderScale_ < 0.75f ? GlScenePass::kShadowMapSize / 2
                                                : GlScenePass::kShadowMapSize);
  glm::ivec2 scaled = glm::max(glm::ivec2(glm::round(glm::vec2(size) * renderScale_)), glm::ivec2(1));
  if (scaled == size) {
    scene_->Draw(engine_, size, 0, stats_);
  } else {
    ResizeTarget(scaled);
    scene_->Draw(engine_, scaled, targetFbo_, stats_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, scaled.x, scaled.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ui_->Draw(size, stats_);
}

}  // namespace cs
