/*
 * Converts vectors and quaternions between glm and Bullet component by component, changing neither
 * axes nor units.
 */
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cs {

// Conversions between our vectors and Bullet's.
inline btVector3 Bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 Glm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion Bt(const glm::quat& q) {
  // Bullet's constructor takes w last, glm's takes it first.
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat Glm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace cs
