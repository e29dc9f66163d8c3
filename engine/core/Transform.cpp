/*
 * Converts between local and world space by walking up the owners' parent chain. Points go through
 * the cached world matrix, while rotation and scale are combined link by link from the local
 * values. The local fields are public and can change without notice, so World compares them with
 * the values it last used and recomputes only on a difference.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace cs {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
  // Built as translate * rotate * scale, so a point is scaled first and moved last.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

namespace {
// Shared by all transforms and raised before use, so the first version is 1 and 0 stays free for
// "never computed" and "no parent".
std::uint64_t lastVersion = 0;

// Bit for bit, so that a value written again (or -0 for 0) is never taken for a change it is not,
// nor a change for none.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const glm::mat4& Transform::World() const {
  Transform* p = parent();
  std::uint64_t parentVersion = 0;
  const glm::mat4* parentWorld = nullptr;
  if (p) {
    // World must run before version_ is read: it brings the parent up to date, and an older
    // version would hide a change further up the chain.
    parentWorld = &p->World();
    parentVersion = p->version_;
  }
  if (version_ != 0 && parentVersion == seenParentVersion_ && Same(localPosition, seenPosition_) &&
      Same(localRotation, seenRotation_) && Same(localScale, seenScale_))
    return world_;
  world_ = parentWorld ? *parentWorld * LocalMatrix() : LocalMatrix();
  seenPosition_ = localPosition;
  seenRotation_ = localRotation;
  seenScale_ = localScale;
  seenParentVersion_ = parentVersion;
  version_ = ++lastVersion;
  return world_;
}

glm::vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  // Multiplies axis by axis and ignores rotation, so skew from a rotated child under an unevenly
  // scaled parent does not show.
  return p ? p->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation is left as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

glm::quat Transform::FromEuler(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first. For example, (0, 90, 0) turns +Z to +X.
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of FromEuler (Y * X * Z); angles in [0, 360).
  glm::mat3 m = glm::mat3_cast(q);
  // glm indexes column first; in Y * X * Z, column 2 row 1 holds -sin(x).
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about 0.8 degrees of straight up or down, Y and Z turn about nearly the same axis and
    // can't be told apart, so Y takes the whole turn and Z is 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270. Values just under 360 snap to 0
    // so that rounding noise doesn't show as a full turn.
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
    if (deg[i] >= 359.9995f) deg[i] = 0.0f;
  }
  return deg;
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  // The forward vector must not have zero length, as it can't be normalized; LookAt returns early
  // for that case.
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so +Z stands in for up; if forward
  // lies along Z too, +X is taken as right.
  if (glm::dot(r, r) < 1e-10f) r = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::dot(r, r) < 1e-10f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace cs
