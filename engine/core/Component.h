#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace cs {

class Collider;

// A behaviour attached to a GameObject. The engine calls the lifecycle steps:
// Awake once at creation (or first activation), OnEnable/OnDisable with activation, Start before
// the first Update, then Update, LateUpdate and FixedUpdate each frame, OnDestroy at the end.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The engine leaves a component out of a phase once it finds the phase not overridden.
  virtual void Update() { skipsPhases_ |= kSkipsUpdate; }
  virtual void LateUpdate() { skipsPhases_ |= kSkipsLateUpdate; }
  virtual void FixedUpdate() { skipsPhases_ |= kSkipsFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Runs the routine at once up to its first wait; it ends with this component's object.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls a named step after `delay` seconds of game time; names come from RegisterInvokable.
  void RegisterInvokable(const std::string& name, std::function<void()> step);
  void Invoke(const std::string& name, float delay);
  bool IsInvoking(const std::string& name) const;
  void CancelInvoke();
  void CancelInvoke(const std::string& name);

 private:
  friend class GameObject;
  friend class Engine;
  template <class T>
  friend T* ComponentCast(Component* c);
  template <class T>
  friend std::uint32_t ComponentTypeId();

  inline static std::atomic<std::uint32_t> lastTypeId_{0};

  static constexpr unsigned kSkipsUpdate = 1, kSkipsLateUpdate = 2, kSkipsFixedUpdate = 4;

  GameObject* owner_ = nullptr;
  unsigned skipsPhases_ = 0;
  std::uint64_t order_ = 0;   // when it was created, for searches by type
  std::uint32_t typeId_ = 0;  // of its exact type; 0 until it is added to an object
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
  std::unordered_map<std::string, std::function<void()>> invokables_;
};

// A small number for each exact component type, given when its first component is added.
template <class T>
std::uint32_t ComponentTypeId() {
  static const std::uint32_t id = ++Component::lastTypeId_;
  return id;
}

// `c` as a T (a component type, or an interface a component implements), or null when it is not
// one: dynamic_cast's answer, asked once per exact type and kept with where the T sits in that
// type, since GetComponent and the UI's walks ask it of every component they pass, every frame.
// The engine runs on one thread, so the tables are not locked.
template <class T>
T* ComponentCast(Component* c) {
  if (!c || c->typeId_ == 0) return dynamic_cast<T*>(c);
  constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min(), kNotOne = kUnknown + 1;
  static std::vector<std::ptrdiff_t> offsets;  // by exact type
  if (c->typeId_ >= offsets.size()) offsets.resize(c->typeId_ + 1, kUnknown);
  std::ptrdiff_t& offset = offsets[c->typeId_];
  if (offset == kUnknown) {
    T* t = dynamic_cast<T*>(c);
    offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotOne;
  }
  return offset == kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace cs
