#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cs {

class GameObject;

// Position, rotation and scale relative to the parent. The world is left-handed like the content
// data: +X right, +Y up, +Z forward; the renderer takes care of the projection.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  glm::mat4 LocalMatrix() const;
  // Kept from the last call while neither this transform nor an ancestor changed; when one did,
  // computed afresh the same way, so the result is exactly what the whole chain would give.
  glm::mat4 LocalToWorld() const { return World(); }
  // Changes whenever LocalToWorld does (and, rarely, when it was recomputed to the same value).
  std::uint64_t worldVersion() const {
    World();
    return version_;
  }
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

  // Euler angles in degrees, applied Z, then X, then Y.
  glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
  glm::vec3 localEulerAngles() const { return ToEuler(localRotation); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = FromEuler(degrees); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const glm::vec3& localEulerDegrees) {
    localRotation = localRotation * FromEuler(localEulerDegrees);
  }
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

 private:
  const glm::mat4& World() const;

  GameObject& owner_;
  // The world matrix and what it was computed from: the local values as they were and the
  // version of the parent's matrix (0 at the root). Versions are unique across all transforms, so
  // a new parent never passes for the old one.
  mutable glm::mat4 world_{1.0f};
  mutable glm::vec3 seenPosition_{0.0f};
  mutable glm::quat seenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 seenScale_{1.0f};
  mutable std::uint64_t seenParentVersion_ = 0;
  mutable std::uint64_t version_ = 0;  // 0: never computed
};

}  // namespace cs
