#pragma once
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace cs {

class Collider;

// Which colliders overlap which triggers, step by step. A pair is a trigger and any other collider
// where at least one of the two moves with a Rigidbody. Events per step, in a stable order:
//   enter  - the pair overlaps now and did not before (a stay follows in the same step),
//   stay   - the pair overlaps in this step,
//   exit   - the pair overlapped before and no longer does.
// A collider that is hidden, disabled or destroyed drops out of its pairs without an exit, as
// if it had never been there; shown again, it enters afresh. So a handler that hides or destroys
// anything stops the events still queued for it.
class TriggerEvents {
 public:
  void Update(const std::vector<Collider*>& colliders);
  void Forget(const Collider* c);  // a collider left the world
  void Clear() { pairs_.clear(); }

 private:
  struct Pair {
    Ref<Collider> a, b;  // a is the trigger (the first by serial when both are)
  };
  using Key = std::pair<unsigned, unsigned>;

  std::vector<std::pair<Key, Pair>> pairs_;  // sorted by key
  std::vector<Collider*> moving_, still_;    // this step's candidates, kept to save allocations
};

}  // namespace cs
