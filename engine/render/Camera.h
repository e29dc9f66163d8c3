#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace cs {

class Engine;
class MeshRenderer;

// The eye of a scene. A scene has one; the renderer draws through the first enabled camera.
class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor };

  float fieldOfView = 60.0f;  // vertical, degrees; narrower pictures than kNarrowestAspect widen it
  static constexpr float kNarrowestAspect = 0.75f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 600.0f;
  ClearFlags clearFlags = ClearFlags::Skybox;
  glm::vec4 backgroundColor{0.45f, 0.7f, 0.95f, 1.0f};

  // Left-handed like the world: the camera looks along its +Z.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  // Where a world point lands in a window of `screen` pixels: x and y from the lower-left corner,
  // z its distance ahead of the camera (zero or less behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const;
  // The window rectangle (pixels, lower-left origin) round the meshes drawn under `root`: the
  // bounding box of their bounds' corners. None when nothing is drawn or a corner lies behind.
  // `withHidden` counts switched-off renderers of active objects too.
  std::optional<Rect> ScreenRectOf(GameObject& root, glm::vec2 screen, bool withHidden = false) const;
  // The same for renderers gathered beforehand, switched-off objects' included, so a caller that
  // asks every frame need not search the tree each time; the gone and those on switched-off
  // objects are left out as the search would leave them.
  std::optional<Rect> ScreenRectOf(const std::vector<Ref<MeshRenderer>>& gathered, glm::vec2 screen,
                                   bool withHidden = false) const;

  static Camera* Active(const Engine& engine);

 private:
  std::optional<Rect> RectOf(const std::vector<MeshRenderer*>& parts, glm::vec2 screen,
                             bool withHidden) const;
};

}  // namespace cs
