/*
 * Passes a component's requests on to the running engine: switching on goes through its activation
 * path, while routines and delayed steps go to its scheduler with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cs {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is kept even while the object is inactive; no hook runs then, and Activate reads
  // the flag when it is next called.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  Engine& e = Engine::Current();
  if (enabled) {
    e.Activate(this);
  } else if (enabledCalled_) {
    // Cleared before the hook, so a SetEnabled call made inside OnDisable sees a settled state.
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy() || !IsAlive()) {
    Log::Warning("routine not started: object '" + (owner_ ? owner_->name() : std::string("?")) +
                 "' is inactive");
    return 0;
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  Engine::Current().routines().Stop(id);
}

void Component::StopAllRoutines() {
  Engine::Current().routines().StopAll(this);
}

void Component::RegisterInvokable(const std::string& name, std::function<void()> step) {
  // Registering a name a second time replaces its earlier step.
  invokables_[name] = std::move(step);
}

void Component::Invoke(const std::string& name, float delay) {
  auto it = invokables_.find(name);
  if (it == invokables_.end()) {
    Log::Error("Invoke: no step named '" + name + "' on '" + (owner_ ? owner_->name() : std::string("?")) +
               "'");
    return;
  }
  Engine::Current().routines().Invoke(this, name, delay, it->second);
}

bool Component::IsInvoking(const std::string& name) const {
  return Engine::Current().routines().IsInvoking(this, name);
}

void Component::CancelInvoke() {
  Engine::Current().routines().CancelInvoke(this, nullptr);
}

void Component::CancelInvoke(const std::string& name) {
  Engine::Current().routines().CancelInvoke(this, &name);
}

}  // namespace cs
