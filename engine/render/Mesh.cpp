/*
 * Takes over vertex and index lists, throws if an index points past the vertices, and computes the
 * local bounding box once.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace cs {

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  for (std::uint32_t i : indices_)
    if (i >= vertices_.size()) throw std::invalid_argument("mesh " + name_ + ": index out of range");
  // Without vertices both bounds stay at zero.
  if (vertices_.empty()) return;
  boundsMin_ = boundsMax_ = vertices_[0].position;
  for (const Vertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

}  // namespace cs
