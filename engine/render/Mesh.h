#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace cs {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Triangles in the object's local space. Shared between renderers, so a mesh that many objects use
// is uploaded once and drawn in one batch.
class Mesh {
 public:
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }

 private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace cs
