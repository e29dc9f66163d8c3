/*
 * Looks up, takes in and hands out a scene's root objects, which the scene owns through roots_.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace cs {

Scene::~Scene() = default;

// Returns the first match in the order of adoption; children are not searched.
GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
  root->SetSceneRecursive(this);
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  // Ownership moves out first, since erasing a filled slot would destroy the object.
  auto out = std::move(*it);
  roots_.erase(it);
  return out;
}

}  // namespace cs
