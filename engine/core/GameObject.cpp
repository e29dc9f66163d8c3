/*
 * Keeps the object tree consistent as objects are switched, moved and looked up. A child is owned
 * by its parent and a root by its scene, so a move hands over one owning pointer. Whether an
 * object is active depends on its ancestors too, so SetActive and SetParent both end in
 * PropagateActive, which tells the engine which components to activate or deactivate.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace cs {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), transform_(*this), scene_(scene) {}

// Children first, so a component's destructor never sees a half-gone parent.
GameObject::~GameObject() {
  MarkDead();
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint32_t typeId) {
  c->owner_ = this;
  c->typeId_ = typeId;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Registered last, so the engine receives a component that already has its owner, type id and
  // place in the list.
  Engine::Current().Register(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through this flag, so an unchanged result ends the
  // walk. Switching on a child of an inactive parent sets activeSelf_ and stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& e = Engine::Current();
  // Index loops: an OnEnable may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (now)
      e.Activate(c);
    else
      e.Deactivate(c);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(now);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Starts at the new parent itself, so an object cannot become its own parent either.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose has to be read before the links change, while the old parent still determines
  // it.
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  glm::vec3 scale = transform_.lossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    // The owning pointer is moved out before the erase; erasing a slot that still held it would
    // delete this object.
    self = std::move(*it);
    sib.erase(it);
  } else {
    self = scene_->Release(this);
  }
  parent_ = parent;
  if (parent) {
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->Adopt(std::move(self));
  }
  if (keepWorldPose) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    glm::vec3 ps = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
    transform_.localScale = scale / ps;
  }
  // Comes last, so components switched by the move find the new parent, scene and pose in place.
  PropagateActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

GameObject* GameObject::Child(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name && !c->destroyPending_) return c.get();
  return nullptr;
}

GameObject* GameObject::FindPath(const std::string& path) const {
  const GameObject* o = this;
  std::size_t start = 0;
  while (o && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // For "a/b" the first pass finds child a, the second looks for b below it; a missing part
    // makes o null and ends the loop.
    o = o->Child(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(o);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

}  // namespace cs
