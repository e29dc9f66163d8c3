#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace cs {

using RoutineId = std::uint64_t;

// What a suspended routine is waiting for; the scheduler resumes it once the wait has ended.
struct Wait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };
  Kind kind = Kind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> predicate;
};

namespace detail {
// Registers the wait of the routine being resumed, so that it knows where to continue.
void SuspendCurrent(const Wait& wait, co::coroutine_handle<> resumeAt);
// Hands the running task over to another coroutine, which the scheduler resumes as soon as the
// current one has suspended. Passing control this way, rather than by returning a handle from
// await_suspend, keeps the stack flat without relying on tail calls, which WebAssembly may lack.
void ContinueWith(co::coroutine_handle<> next);
}  // namespace detail

// A timed step sequence written as a C++20 coroutine. `co_await` a wait or another Routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    co::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(co::coroutine_handle<promise_type> h) noexcept {
        if (auto next = h.promise().continuation) detail::ContinueWith(next);
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle handle() const { return handle_; }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it inside the caller and continues when it has finished.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(co::coroutine_handle<> parent) noexcept {
      child.promise().continuation = parent;
      detail::ContinueWith(child);
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  Handle handle_;
};

struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) { detail::SuspendCurrent(wait, h); }
  void await_resume() const noexcept {}
};

// Game time: stands still while the time scale is 0.
inline WaitAwaiter Seconds(double s) {
  return {Wait{Wait::Kind::GameSeconds, s, {}}};
}
// Real time: runs on whatever the time scale.
inline WaitAwaiter RealSeconds(double s) {
  return {Wait{Wait::Kind::RealSeconds, s, {}}};
}

// A wait for a condition. g++ 12 destroys a temporary made inside a `co_await` expression twice, so
// a predicate written in place (`co_await Until([=] {...})`) would have its captures freed twice.
// The wait is therefore awaited only from a named local, which owns the predicate until the wait
// has ended:
//   auto started = Until([this] { return isGameStarted; });
//   co_await started;
class UntilWait {
 public:
  explicit UntilWait(std::function<bool()> predicate) : wait_{Wait::Kind::Until, 0.0, std::move(predicate)} {}
  UntilWait(const UntilWait&) = delete;
  UntilWait& operator=(const UntilWait&) = delete;

  struct Awaiter {
    const Wait* wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h) { detail::SuspendCurrent(*wait, h); }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {&wait_}; }
  // Awaiting the temporary straight from Until() is the form g++ 12 miscompiles: name it first.
  Awaiter operator co_await() const&& = delete;

 private:
  Wait wait_;
};

template <class Predicate>
UntilWait Until(Predicate predicate) {
  return UntilWait(std::function<bool()>(std::move(predicate)));
}
// After rendering and before the frame's deferred destroys.
inline WaitAwaiter EndOfFrame() {
  return {Wait{Wait::Kind::EndOfFrame, 0.0, {}}};
}
inline WaitAwaiter NextFrame() {
  return {Wait{Wait::Kind::NextFrame, 0.0, {}}};
}

}  // namespace cs
