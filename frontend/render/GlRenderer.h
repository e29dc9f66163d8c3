#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"

namespace cs {

class Engine;
class GlScenePass;
class GlUiPass;

// Draws each frame into the current GL context: the 3D view of the active camera, then the UI
// canvases over it. Added by the desktop front end only; headless runs have no renderer.
class GlRenderer : public EngineSystem {
 public:
  // Needs a current OpenGL 3.3 core context; throws std::runtime_error when a shader or font fails.
  explicit GlRenderer(Engine& engine);
  ~GlRenderer() override;

  void Render() override;

 private:
  Engine& engine_;
  std::unique_ptr<GlScenePass> scene_;
  std::unique_ptr<GlUiPass> ui_;
};

}  // namespace cs
