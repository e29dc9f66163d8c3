#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "frontend/render/Gl.h"
#include "frontend/render/GlProgram.h"

namespace cs {

class Engine;
class GlScenePass;
class GlUiPass;

// Draws each frame into the current GL context: the 3D view of the active camera, then the UI
// canvases over it. The 3D view may be drawn at a lower resolution and stretched to the window,
// which on a software rasteriser saves most of a frame; the UI always has every pixel. Added by
// the desktop front end only; headless runs have no renderer.
class GlRenderer : public EngineSystem {
 public:
  // Needs a current OpenGL 3.3 core context. The 3D and the UI pass are made in the first frame
  // that has something for them, each shader in the first frame that uses it; when a shader or
  // the font fails, the log says so, the engine is asked to quit and failed() holds.
  explicit GlRenderer(Engine& engine);
  ~GlRenderer() override;

  void Render() override;

  // The 3D view's resolution relative to the window, 0.5 to 1.
  void SetRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // Off while nobody can see the window.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  const DrawStats& stats() const { return stats_; }
  // The size of the lower-resolution 3D view's target; zero while the view is drawn at full size.
  glm::ivec2 sceneTargetSize() const { return targetSize_; }
  bool failed() const { return failed_; }

 private:
  void Draw(glm::ivec2 size);
  void ResizeTarget(glm::ivec2 size);
  void DropTarget();

  Engine& engine_;
  std::unique_ptr<GlScenePass> scene_;
  std::unique_ptr<GlUiPass> ui_;
  float renderScale_ = 1.0f;
  bool drawing_ = true;
  bool failed_ = false;
  DrawStats stats_;
  // The lower-resolution 3D view, when the scale is below 1.
  GLuint targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
  glm::ivec2 targetSize_{0};
};

}  // namespace cs
