#pragma once

namespace cs {

// The parts of a frame that the front end times for its frame statistics.
enum class FramePhase { Logic, Physics, Draw };

// Told when a frame moves from one part to the next; the engine itself reads no clock.
class FrameProbe {
 public:
  virtual ~FrameProbe() = default;
  virtual void Enter(FramePhase phase) = 0;
  // This frame loaded a scene, saved or downloaded: its time says nothing of the game's usual cost.
  virtual void MarkBusy() {}
};

}  // namespace cs
