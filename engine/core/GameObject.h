/*
 * Declares the tree node that ties objects, components and scenes together. Parents own children
 * and objects own their components, while the links back to parent and scene are plain pointers.
 * The component templates search by type through ComponentCast and pass over components that are
 * no longer alive. Adding one goes through Attach, which also registers it with the engine.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace cs {

class Component;
class Scene;
// Only declared here, so code that uses the templates below must also include Component.h for the
// definitions.
template <class T>
T* ComponentCast(Component* c);  // in Component.h
template <class T>
std::uint32_t ComponentTypeId();  // in Component.h

// A node of the scene tree: name, tag, active flag, transform, children and owned components.
class GameObject : public Object {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject() override;

  // Creates an object under `parent`, or as a root of the active scene when parent is null.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Moves this object under a new parent (null: a root of its scene), keeping the world pose if asked.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  // SetParent changes this list, so copy the pointers first if a loop over it moves children.
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* Child(const std::string& name) const;
  GameObject* FindPath(const std::string& path) const;  // names joined by '/', below this object
  std::string Path() const;                             // from its root, names joined by '/'
  Scene* scene() const { return scene_; }
  GameObject* Root();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // The constructor of T runs before Attach sets the owner, so it cannot rely on having one yet.
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), ComponentTypeId<T>());
    return raw;
  }

  // With several matches, the one attached first wins; null when there is none.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && t->IsAlive()) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    // An inactive object hides its whole subtree, so the search need not go further down. The
    // object itself is tried before its children, depth first.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // Appends to `out` without clearing it, so results of several calls can be gathered in one list.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && t->IsAlive()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }

  // Begins with this object, not its parent, and takes no account of active flags.
  template <class T>
  T* GetComponentInParent() {
    for (GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Unlike the searches above, this list is not filtered: check IsAlive before using an entry.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> c, std::uint32_t typeId);
  void PropagateActive(bool parentActive);
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  // activeSelf_ is the object's own switch; this one also needs the parent to be active.
  // PropagateActive updates it, so an object with its own switch on under a switched-off parent
  // has true and false here.
  bool activeInHierarchy_ = true;
  // Child, and so FindPath, skips an object once this is set, though it is still in its parent's
  // list.
  bool destroyPending_ = false;
  Transform transform_;
  // Null for a root, which its scene owns instead.
  GameObject* parent_ = nullptr;
  Scene* scene_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace cs
