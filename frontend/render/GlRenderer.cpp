#include "frontend/render/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/render/GlScenePass.h"
#include "frontend/render/GlUiPass.h"

namespace cs {

namespace {
// An empty canvas (the ad overlay before its first ad) draws nothing.
bool AnyCanvasContent() {
  for (const Canvas* canvas : Canvas::ActiveCanvasesInDrawOrder()) {
    const GameObject& root = canvas->gameObject();
    if (!root.children().empty() || root.GetComponent<Image>() || root.GetComponent<Text>()) return true;
  }
  return false;
}
}  // namespace

GlRenderer::GlRenderer(Engine& engine) : engine_(engine) {}

GlRenderer::~GlRenderer() {
  if (!GlContextCurrent() || !copyFbo_) return;
  glDeleteFramebuffers(1, &copyFbo_);
  glDeleteRenderbuffers(1, &copyColor_);
}

void GlRenderer::SetRenderScale(float scale) {
  renderScale_ = std::clamp(scale, 0.5f, 1.0f);
}

void GlRenderer::ResizeCopy(glm::ivec2 size) {
  if (size == copySize_) return;
  if (!copyFbo_) {
    glGenFramebuffers(1, &copyFbo_);
    glGenRenderbuffers(1, &copyColor_);
  }
  copySize_ = size;
  glBindRenderbuffer(GL_RENDERBUFFER, copyColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, copyFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, copyColor_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render() {
  stats_ = {};
  if (failed_ || !drawing_ || !GlContextCurrent()) return;  // hidden, or the window has closed
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  if (size.x <= 0 || size.y <= 0) return;  // minimised
  // Each pass is made when it first has something to draw, and each shader when it is first
  // used: the first frame shows only the clear colour, and compiling the shaders and opening the
  // fonts would keep it from the screen.
  try {
    if (!scene_ && Camera::Active(engine_)) scene_ = std::make_unique<GlScenePass>();
    if (!ui_ && AnyCanvasContent()) ui_ = std::make_unique<GlUiPass>();
    Draw(size);
  } catch (const std::exception& e) {
    Log::Error(std::string("the renderer cannot draw: ") + e.what());
    failed_ = true;
    engine_.RequestQuit();
  }
}

void GlRenderer::Draw(glm::ivec2 size) {
  if (!scene_) {
    GlScenePass::Clear(engine_, 0);
  } else {
    // Fewer pixels on screen need fewer texels in the shadow map for the same look.
    scene_->SetShadowMapSize(renderScale_ < 0.75f ? GlScenePass::kShadowMapSize / 2
                                                  : GlScenePass::kShadowMapSize);
    glm::ivec2 scaled = glm::max(glm::ivec2(glm::round(glm::vec2(size) * renderScale_)), glm::ivec2(1));
    // A lower scale draws the view into the window's corner, on the window's own depth buffer,
    // and stretches a copy of that corner over the whole window. The copy is the only buffer of
    // ours, sized to the window once, so a change of scale allocates nothing.
    scene_->Draw(engine_, scaled, 0, stats_);
    if (scaled != size) {
      ResizeCopy(scaled);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
      glBlitFramebuffer(0, 0, scaled.x, scaled.y, 0, 0, scaled.x, scaled.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      // At exactly half size each scene pixel becomes a 2 x 2 block: a software rasteriser copies
      // that far faster than it filters, and the flat-shaded edges stay crisp instead of blurred.
      const GLenum filter = scaled * 2 == size ? GL_NEAREST : GL_LINEAR;
      glBlitFramebuffer(0, 0, scaled.x, scaled.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, filter);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
  }
  if (ui_) ui_->Draw(size, stats_);
}

}  // namespace cs
