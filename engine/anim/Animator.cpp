/*
 * Advances a clock for the current state and moves between named states. Update adds the frame's
 * time, picks one transition that Holds, uses up its triggers and hands its target to Enter. Play
 * shares Enter, so both routes restart the clock and call the exit callback before the enter one.
 * The first state added becomes current without any callback.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace cs {

void Animator::AddState(const std::string& name, float duration, bool loop) {
  states_[name] = State{std::max(duration, 0.0f), loop};
  if (current_.empty()) current_ = name;
}

void Animator::AddTransition(Transition transition) {
  transitions_.push_back(std::move(transition));
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::normalizedTime() const {
  auto it = states_.find(current_);
  if (it == states_.end()) return 0.0f;
  // With a duration of 2, a time of 3 gives 1.5. A zero duration counts as finished, so an exit
  // time of 1 passes at once.
  return it->second.duration > 0.0f ? time_ / it->second.duration : 1.0f;
}

bool Animator::Holds(const Transition& t) const {
  // A transition from any state is refused while its target is current; otherwise it would restart
  // that state every frame its conditions held.
  if (t.from == kAnyState ? t.to == current_ : t.from != current_) return false;
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const Condition& c) {
    switch (c.kind) {
      case Condition::Kind::IsTrue:
        return GetBool(c.parameter);
      case Condition::Kind::IsFalse:
        return !GetBool(c.parameter);
      case Condition::Kind::Trigger:
        return IsTriggerSet(c.parameter);
    }
    return false;
  });
}

void Animator::Enter(const std::string& name) {
  std::string left = current_;
  current_ = name;
  time_ = 0.0f;
  if (onStateExit && !left.empty()) onStateExit(left);
  if (onStateEnter) onStateEnter(name);
}

void Animator::Play(const std::string& state) {
  if (!states_.contains(state)) {
    Log::Warning("Animator on " + gameObject().Path() + ": no state \"" + state + "\"");
    return;
  }
  Enter(state);
}

void Animator::Update() {
  if (current_.empty()) return;
  time_ += Time::deltaTime() * speed;
  // Transitions of the current state are tried before those from any state, each in the order
  // they were added; one fires per frame and uses up the triggers it needed.
  const Transition* fire = nullptr;
  for (bool any : {false, true})
    for (auto& t : transitions_)
      if (!fire && (t.from == kAnyState) == any && Holds(t)) fire = &t;
  if (!fire) return;
  // Triggers are erased before Enter runs the callbacks, so one set again inside a callback
  // survives to the next frame.
  for (auto& c : fire->conditions)
    if (c.kind == Condition::Kind::Trigger) triggers_.erase(c.parameter);
  Enter(fire->to);
}

}  // namespace cs
