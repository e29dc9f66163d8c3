#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace cs {

// A state machine of named states driven by bool parameters and triggers, timed on game time.
// It models only the logic (which state, how far in); what a state looks like is the renderer's.
class Animator : public Component {
 public:
  struct Condition {
    enum class Kind { IsTrue, IsFalse, Trigger };
    std::string parameter;
    Kind kind = Kind::IsTrue;
  };
  struct Transition {
    std::string from;  // kAnyState: from every state but `to`
    std::string to;
    std::vector<Condition> conditions;
    // With an exit time the transition waits until the state has run that fraction of its
    // duration (1: to its end); without one it fires as soon as its conditions hold.
    bool hasExitTime = false;
    float exitTime = 1.0f;
  };
  static inline const std::string kAnyState = "*";

  float speed = 1.0f;
  // Called when a state is left (by a transition or Play), with its name; then onStateEnter.
  std::function<void(const std::string&)> onStateExit;
  std::function<void(const std::string&)> onStateEnter;

  // The first state added is the default one the animator starts in.
  void AddState(const std::string& name, float duration, bool loop = true);
  void AddTransition(Transition transition);

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

  // Jumps to a state at its start; unknown names are logged and ignored.
  void Play(const std::string& state);
  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  // Seconds of game time (times speed) since the current state was entered.
  float stateTime() const { return time_; }
  // stateTime over the state's duration: 1.5 is one and a half plays of a looping state. A state
  // that does not loop holds its last pose past 1.
  float normalizedTime() const;

  void Update() override;

 private:
  struct State {
    float duration = 1.0f;
    bool loop = true;
  };
  bool Holds(const Transition& t) const;
  void Enter(const std::string& name);

  std::map<std::string, State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool> bools_;
  std::set<std::string> triggers_;
  std::string current_;
  float time_ = 0.0f;
};

}  // namespace cs
