#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace cs {

// The roots of one loaded scene; objects die with it unless moved to the persistent scene.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Engine;
  void Adopt(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> Release(GameObject* root);

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace cs
