#pragma once
#include <map>
#include <optional>
#include <vector>

namespace cs {

// Chooses the 3D view's scale from the work each frame took, so that frames fit their budget at
// the highest scale that holds it. A player should not notice it: it judges windows of about half
// a second by the work nine frames in ten stay within (a median at the budget would leave half
// the frames late), ignores windows that held a scene load, a save or a download, lowers only when
// two windows in a row run over budget, raises only when the next step's cost still leaves
// headroom, and once settled changes at most once every few seconds. The cost of a step is what
// was measured there in this scene when it has been, predicted from the current step otherwise:
// a step it came down from is not tried again on a guess that the prediction got wrong before.
class RenderScaleGovernor {
 public:
  struct Tuning {
    double budget = 1.0 / 60.0;  // seconds of work a frame may take
    double windowSeconds = 0.5;  // each judgement covers at least this much real time
    int windowFrames = 8;        // ... and this many frames
    double settledHold = 4.0;    // seconds between changes once settled
    float step = 0.05f;
    float minScale = 0.5f, maxScale = 1.0f;
  };

  explicit RenderScaleGovernor(float scale) : RenderScaleGovernor(scale, Tuning{}) {}
  RenderScaleGovernor(float scale, Tuning tuning);

  // One presented frame: its real length, the work in it, and whether it loaded, saved or
  // downloaded. Returns the new scale when it changes.
  std::optional<float> AddFrame(double frameSeconds, double workSeconds, bool busy);
  // Starts over from `scale`, as after the player picks a scale or the window changes size.
  void Reset(float scale);

  float scale() const { return scale_; }
  bool settled() const { return settled_; }
  // The work nine frames in ten of the last window judged stayed within, in seconds (0 before the
  // first).
  double lastWork() const { return lastWork_; }

 private:
  std::optional<float> Judge(double work);
  float Snap(float scale) const;
  int StepOf(float scale) const;
  // A step's work: measured there, or predicted from `work` at the current scale.
  double CostAt(float scale, double work) const;

  Tuning tuning_;
  float scale_;
  std::vector<double> work_;
  double windowTime_ = 0;
  bool windowBusy_ = false;
  int overWindows_ = 0, headroomWindows_ = 0;
  bool settled_ = false;
  double sinceChange_ = 0;
  double lastWork_ = 0;
  std::map<int, double> measured_;  // by step: the last window's work judged there
};

}  // namespace cs
