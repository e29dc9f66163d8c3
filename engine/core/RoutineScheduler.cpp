/*
 * Runs coroutines as tasks tied to a component, and named delayed calls in a list of their own.
 * Start runs a routine at once up to its first wait; the awaiter calls back into Suspend, which
 * notes the wait and the clocks on the task, and the frame passes resume it later. Stopping only
 * marks a task; Sweep frees marked tasks once no coroutine is running or being destroyed.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cs {

namespace detail {
void SuspendCurrent(const Wait& wait, co::coroutine_handle<> resumeAt) {
  Engine::Current().routines().Suspend(wait, resumeAt);
}
void ContinueWith(co::coroutine_handle<> next) {
  Engine::Current().routines().ContinueWith(next);
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

void RoutineScheduler::Clear() {
  // Moved out first, so a destructor that stops other routines walks an empty list, not the one
  // being freed.
  auto tasks = std::move(tasks_);
  tasks_.clear();
  ++sweepBlock_;
  tasks.clear();
  --sweepBlock_;
  invokes_.clear();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  // Ids start at 1, so 0 tells the caller that nothing was started.
  if (routine.done()) return 0;
  auto task = std::make_unique<Task>();
  task->id = nextId_++;
  task->owner = owner;
  // Empties when the component dies, which ends the task; the raw pointer beside it is only
  // compared.
  task->ownerRef = owner;
  task->resumeAt = routine.handle();
  task->root = std::move(routine);
  Task& t = *task;
  tasks_.push_back(std::move(task));
  // Copied now because Sweep may free a task that finished in its first run.
  RoutineId id = t.id;
  Resume(t);
  Sweep();
  return id;
}

void RoutineScheduler::Suspend(const Wait& wait, co::coroutine_handle<> resumeAt) {
  if (running_.empty()) {
    Log::Error("a routine wait was awaited outside a started routine");
    return;
  }
  // Routines can start others while running, so the innermost one is at the back.
  Task& t = *running_.back();
  t.wait = wait;
  t.resumeAt = resumeAt;
  t.startGame = clock_.time;
  t.startReal = clock_.unscaledTime;
  t.startFrame = clock_.frameCount;
}

void RoutineScheduler::ContinueWith(co::coroutine_handle<> next) {
  if (running_.empty()) {
    Log::Error("a routine was awaited outside a started routine");
    return;
  }
  running_.back()->next = next;
}

void RoutineScheduler::Resume(Task& t) {
  t.running = true;
  running_.push_back(&t);
  ++sweepBlock_;
  // When a parent awaits a child, the parent suspends with next set to the child, and the loop
  // resumes it. The child's end sets next to the parent, which is resumed in turn. If the child
  // waits instead, next stays empty and resumeAt points into the child.
  t.resumeAt.resume();
  while (auto next = std::exchange(t.next, {})) next.resume();
  --sweepBlock_;
  running_.pop_back();
  t.running = false;
  if (t.root.done()) t.cancelled = true;
}

bool RoutineScheduler::Ready(const Task& t) const {
  if (t.cancelled || !t.ownerRef) return false;
  // No wait ends in the frame it began, not even one of zero seconds.
  if (clock_.frameCount <= t.startFrame) return false;
  switch (t.wait.kind) {
    case Wait::Kind::NextFrame:
      return true;
    case Wait::Kind::GameSeconds:
      // The margin absorbs rounding: from 0.1 to 0.3 the difference is 0.19999999999999998, which
      // still ends a wait of 0.2.
      return clock_.time - t.startGame >= t.wait.seconds - 1e-9;
    case Wait::Kind::RealSeconds:
      return clock_.unscaledTime - t.startReal >= t.wait.seconds - 1e-9;
    case Wait::Kind::Until:
      return t.wait.predicate && t.wait.predicate();
    case Wait::Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrameWaits() {
  // Routines started during this pass wait for their own next check; walk by index over the
  // tasks that existed when the pass began.
  std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
    Task& t = *tasks_[i];
    if (t.wait.kind == Wait::Kind::EndOfFrame || !Ready(t)) continue;
    Resume(t);
  }
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
  std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
    Task& t = *tasks_[i];
    // Ready is not asked here, so a wait begun earlier in this frame ends in this frame.
    if (t.cancelled || !t.ownerRef || t.wait.kind != Wait::Kind::EndOfFrame) continue;
    Resume(t);
  }
  Sweep();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id) t->cancelled = true;
  Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->cancelled = true;
  Sweep();
}

void RoutineScheduler::Sweep() {
  // A running coroutine cannot be destroyed from inside itself; it goes once it has suspended.
  if (sweepBlock_ > 0) return;
  // Dead tasks leave tasks_ before their frames are freed, so destructors that call back in find
  // no null entries.
  std::vector<std::unique_ptr<Task>> dead;
  for (auto& t : tasks_)
    if ((t->cancelled || !t->ownerRef) && !t->running) dead.push_back(std::move(t));
  std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return !t; });
  // Freeing a routine's frame runs its locals' destructors, which may stop other routines:
  // those are only marked now and go with the next sweep.
  ++sweepBlock_;
  dead.clear();
  --sweepBlock_;
}

void RoutineScheduler::Invoke(Component* owner, const std::string& name, double delay,
                              std::function<void()> step) {
  invokes_.push_back(
      Pending{owner, owner, name, clock_.time + std::max(0.0, delay), clock_.frameCount, std::move(step)});
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Pending& p) { return !p.cancelled && p.owner == owner && p.name == name; });
}

// A null name cancels all of the owner's calls. Entries are only marked, since RunDueInvokes may
// be walking the list by index.
void RoutineScheduler::CancelInvoke(const Component* owner, const std::string* name) {
  for (auto& p : invokes_)
    if (p.owner == owner && (!name || p.name == *name)) p.cancelled = true;
}

void RoutineScheduler::RunDueInvokes() {
  std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || !invokes_[i].ownerRef) continue;
    // The frame check keeps a call with no delay from running in the frame that made it.
    if (invokes_[i].frame >= clock_.frameCount || invokes_[i].due > clock_.time + 1e-9) continue;
    // Marked before the step runs, so IsInvoking no longer counts it and the step can schedule the
    // same name again.
    invokes_[i].cancelled = true;
    auto step = invokes_[i].step;  // the step may add invokes and move the vector
    step();
  }
  std::erase_if(invokes_, [](const Pending& p) { return p.cancelled || !p.ownerRef; });
}

}  // namespace cs
