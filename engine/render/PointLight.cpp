/*
 * Tracks enabled lights in one shared list.
 */
#include "engine/render/PointLight.h"

namespace cs {

std::vector<PointLight*> PointLight::enabled_;

void PointLight::OnEnable() {
  slot_ = enabled_.size();
  enabled_.push_back(this);
}

void PointLight::OnDisable() {
  // Filling the gap with the last light avoids a search, but changes the order.
  PointLight* last = enabled_.back();
  enabled_[slot_] = last;
  last->slot_ = slot_;
  enabled_.pop_back();
}

}  // namespace cs
