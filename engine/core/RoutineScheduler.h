#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace cs {

class Component;
struct Clock;

// Runs the routines and delayed calls of all components against the engine's clocks.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  std::size_t Count() const { return tasks_.size(); }

  void Invoke(Component* owner, const std::string& name, double delay, std::function<void()> step);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  void CancelInvoke(const Component* owner, const std::string* name);

  void ResumeFrameWaits();  // every wait but EndOfFrame, in the update phase
  void ResumeEndOfFrame();
  void RunDueInvokes();
  void Clear();

  // Called by an awaiter while its routine suspends.
  void Suspend(const Wait& wait, co::coroutine_handle<> resumeAt);
  void ContinueWith(co::coroutine_handle<> next);

 private:
  struct Task {
    RoutineId id;
    const Component* owner;
    Ref<Component> ownerRef;
    Routine root;
    co::coroutine_handle<> resumeAt;
    co::coroutine_handle<> next;  // set while a routine passes control to an awaited or awaiting one
    Wait wait;
    double startGame = 0, startReal = 0;
    std::uint64_t startFrame = 0;
    bool running = false;
    bool cancelled = false;
  };
  struct Pending {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    double due;
    std::uint64_t frame;
    std::function<void()> step;
    bool cancelled = false;
  };

  bool Ready(const Task& t) const;
  void Resume(Task& t);
  void Sweep();

  // Held by reference, so the clock must outlive the scheduler.
  const Clock& clock_;
  // Each Task has its own heap allocation, so the pointers in running_ stay valid when this vector
  // grows.
  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<Pending> invokes_;
  std::vector<Task*> running_;
  RoutineId nextId_ = 1;
  int sweepBlock_ = 0;
};

}  // namespace cs
