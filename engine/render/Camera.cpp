/*
 * Turns world positions into window pixels for one camera. View and projection matrices are
 * rebuilt from the transform and lens fields on each call, so nothing cached can go stale. Both
 * rectangle overloads reduce their input to a plain list of renderers and share one routine, which
 * projects the corners of each mesh's bounds and grows a rectangle round them.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace cs {

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

// With the default 60 degrees and an aspect of 0.5, tan(30°) * 0.75 / 0.5 is about 0.866, so the
// vertical angle opens to about 82 degrees.
glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  float fov = glm::radians(fieldOfView);
  // A picture narrower than kNarrowestAspect (a phone held upright) opens up its height so that it
  // sees as far to the sides as that shape would: otherwise the road would shrink to a slit.
  if (aspect > 0.0f && aspect < kNarrowestAspect)
    fov = 2.0f * std::atan(std::tan(fov * 0.5f) * kNarrowestAspect / aspect);
  return glm::perspectiveLH_NO(fov, aspect, nearClipPlane, farClipPlane);
}

namespace {
// A point through a view-projection matrix into window pixels; z is the distance ahead.
glm::vec3 Project(const glm::mat4& viewProjection, const glm::vec3& p, glm::vec2 screen) {
  glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
  // w is the depth along the view axis; dividing by zero or a negative one would give infinite or
  // mirrored pixels, so callers must check z before using x and y.
  if (clip.w <= 0.0f) return {0.0f, 0.0f, clip.w};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc * 0.5f + 0.5f) * screen, clip.w};
}
}  // namespace

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const {
  // The floor of 1 keeps a window of zero height from dividing by zero.
  return Project(ProjectionMatrix(screen.x / std::max(screen.y, 1.0f)) * ViewMatrix(), world, screen);
}

std::optional<Rect> Camera::ScreenRectOf(GameObject& root, glm::vec2 screen, bool withHidden) const {
  std::vector<MeshRenderer*> parts;
  root.GetComponentsInChildren(parts);
  return RectOf(parts, screen, withHidden);
}

std::optional<Rect> Camera::ScreenRectOf(const std::vector<Ref<MeshRenderer>>& gathered, glm::vec2 screen,
                                         bool withHidden) const {
  std::vector<MeshRenderer*> parts;
  parts.reserve(gathered.size());
  for (const Ref<MeshRenderer>& part : gathered)
    if (part && part->gameObject().activeInHierarchy()) parts.push_back(part.get());
  return RectOf(parts, screen, withHidden);
}

std::optional<Rect> Camera::RectOf(const std::vector<MeshRenderer*>& parts, glm::vec2 screen,
                                   bool withHidden) const {
  glm::mat4 viewProjection = ProjectionMatrix(screen.x / std::max(screen.y, 1.0f)) * ViewMatrix();
  // Starts inside out, so the first projected corner sets both ends.
  glm::vec2 lo(1e30f), hi(-1e30f);
  bool any = false;
  for (MeshRenderer* part : parts) {
    if ((!withHidden && !part->enabled()) || !part->mesh) continue;
    glm::mat4 toClip = viewProjection * part->transform().LocalToWorld();
    glm::vec3 a = part->mesh->boundsMin(), b = part->mesh->boundsMax();
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit picks min or max on one axis: corner 5 (binary 101) is b.x, a.y, b.z.
      glm::vec3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
      glm::vec3 p = Project(toClip, local, screen);
      // One corner at or before the near plane drops the whole rectangle, other parts included.
      if (p.z <= nearClipPlane) return std::nullopt;
      lo = glm::min(lo, glm::vec2(p));
      hi = glm::max(hi, glm::vec2(p));
    }
    any = true;
  }
  if (!any) return std::nullopt;
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Camera* Camera::Active(const Engine& engine) {
  return engine.FindObjectOfType<Camera>();
}

}  // namespace cs
