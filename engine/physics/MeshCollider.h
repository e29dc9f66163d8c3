#pragma once
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleMesh;

namespace cs {

// A static triangle mesh (ground, kerbs, buildings). Meant for objects without a Rigidbody; as a
// trigger it overlaps by its bounding box.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Triangles as vertex triples in the object's local space (moved by `center`); call before the object is
  // enabled or call Refresh() afterwards.
  void SetTriangles(std::vector<glm::vec3> vertices);

  std::unique_ptr<btCollisionShape> CreateShape() const override;
  WorldBox BoundsIn(const glm::mat4& objectToWorld) const override;

 private:
  std::vector<glm::vec3> vertices_;
  glm::vec3 min_{0.0f}, max_{0.0f};
  mutable std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace cs
