/*
 * Stores a triangle list with its local bounds and builds Bullet's mesh shape from it on request.
 * The shape is centred on those bounds, and BoundsIn reports the same centre plus `center`, so an
 * object placed at the middle of the box puts the triangles where they belong.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"

namespace cs {

MeshCollider::MeshCollider() = default;
// Defined here because mesh_ needs the full btTriangleMesh type to delete it, and the header only
// declares it.
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetTriangles(std::vector<glm::vec3> vertices) {
  if (vertices.size() % 3 != 0) {
    Log::Error("MeshCollider on '" + gameObject().name() + "': vertex count is not a multiple of 3, last " +
               std::to_string(vertices.size() % 3) + " dropped");
    // Seven vertices become six; CreateShape reads them in threes and relies on this.
    vertices.resize(vertices.size() - vertices.size() % 3);
  }
  vertices_ = std::move(vertices);
  min_ = max_ = vertices_.empty() ? glm::vec3(0.0f) : vertices_[0];
  for (const glm::vec3& v : vertices_) {
    min_ = glm::min(min_, v);
    max_ = glm::max(max_, v);
  }
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape() const {
  if (vertices_.empty()) return std::make_unique<btEmptyShape>();
  // Bullet keeps a pointer to the triangles, so they live as long as this collider.
  mesh_ = std::make_unique<btTriangleMesh>();
  // The scale is baked into the vertices, so a change of scale needs a new shape.
  glm::vec3 s = transform().lossyScale();
  glm::vec3 mid = (min_ + max_) * 0.5f;
  auto at = [&](std::size_t i) {
    glm::vec3 p = (vertices_[i] - mid) * s;  // the shape's origin is the middle of its bounds
    return btVector3(p.x, p.y, p.z);
  };
  for (std::size_t i = 0; i < vertices_.size(); i += 3) mesh_->addTriangle(at(i), at(i + 1), at(i + 2));
  return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

WorldBox MeshCollider::BoundsIn(const glm::mat4& objectToWorld) const {
  return BoxIn(objectToWorld, center + (min_ + max_) * 0.5f, (max_ - min_) * 0.5f);
}

}  // namespace cs
