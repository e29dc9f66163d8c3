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
  if (GlContextCurrent()) DropTarget();
}

void GlRenderer::DropTarget() {
  if (!targetFbo_) return;
  glDeleteFramebuffers(1, &targetFbo_);
  glDeleteRenderbuffers(1, &targetColor_);
  glDeleteRenderbuffers(1, &targetDepth_);
  targetFbo_ = targetColor_ = targetDepth_ = 0;
  targetSize_ = {0, 0};
}

void GlRenderer::SetRenderScale(float scale) {
  renderScale_ = std::clamp(scale, 0.5f, 1.0f);
}

void GlRenderer::ResizeTarget(glm::ivec2 size) {
  if (size == targetSize_) return;
  // The old size goes first, so the new one takes its memory instead of adding to it.
  DropTarget();
  glGenFramebuffers(1, &targetFbo_);
  glGenRenderbuffers(1, &targetColor_);
  glGenRenderbuffers(1, &targetDepth_);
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
    const int linked = GlProgram::LinkedCount();
    Draw(size);
    if (GlProgram::LinkedCount() != linked) GlProgram::ReleaseCompiler();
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
    if (scaled == size) {
      DropTarget();  // megabytes a full-size view does not draw into
      scene_->Draw(engine_, size, 0, stats_);
    } else {
      ResizeTarget(scaled);
      scene_->Draw(engine_, scaled, targetFbo_, stats_);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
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
