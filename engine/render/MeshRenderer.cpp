#include "engine/render/MeshRenderer.h"

namespace cs {

std::vector<MeshRenderer*> MeshRenderer::enabled_;

void MeshRenderer::OnEnable() {
  slot_ = enabled_.size();
  enabled_.push_back(this);
}

void MeshRenderer::OnDisable() {
  // The last one takes this one's place: the draw order comes from sorting, not from this list.
  MeshRenderer* last = enabled_.back();
  enabled_[slot_] = last;
  last->slot_ = slot_;
  enabled_.pop_back();
}

}  // namespace cs
