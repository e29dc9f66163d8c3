#include "frontend/render/RenderScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace cs {

namespace {
// Over budget by a tenth: lower. The next step up predicted under four fifths of it: raise. The
// gap between the two keeps a change from undoing itself.
constexpr double kOverBudget = 1.1;
constexpr double kHeadroom = 0.8;
}  // namespace

RenderScaleGovernor::RenderScaleGovernor(float scale, Tuning tuning) : tuning_(tuning), scale_(scale) {
  Reset(scale);
}

void RenderScaleGovernor::Reset(float scale) {
  scale_ = Snap(scale);
  work_.clear();
  windowTime_ = 0;
  windowBusy_ = false;
  overWindows_ = headroomWindows_ = 0;
  settled_ = false;
  sinceChange_ = 0;
}

float RenderScaleGovernor::Snap(float scale) const {
  float steps = std::round(scale / tuning_.step);
  return std::clamp(steps * tuning_.step, tuning_.minScale, tuning_.maxScale);
}

std::optional<float> RenderScaleGovernor::AddFrame(double frameSeconds, double workSeconds, bool busy) {
  sinceChange_ += frameSeconds;
  windowTime_ += frameSeconds;
  windowBusy_ = windowBusy_ || busy;
  work_.push_back(workSeconds);
  if (windowTime_ < tuning_.windowSeconds || static_cast<int>(work_.size()) < tuning_.windowFrames)
    return std::nullopt;
  std::nth_element(work_.begin(), work_.begin() + work_.size() / 2, work_.end());
  const double median = work_[work_.size() / 2];
  const bool judged = !windowBusy_;  // a load, a save or a download says nothing of the race
  work_.clear();
  windowTime_ = 0;
  windowBusy_ = false;
  if (!judged) return std::nullopt;
  lastMedian_ = median;
  return Judge(median);
}

std::optional<float> RenderScaleGovernor::Judge(double median) {
  const double budget = tuning_.budget;
  const bool over = median > budget * kOverBudget;
  // Most of a software frame's time grows with its pixels, the square of the scale.
  const float up = scale_ + tuning_.step;
  const double ratio = static_cast<double>(up) / scale_;
  const bool headroom = up <= tuning_.maxScale + 1e-4f && median * ratio * ratio < budget * kHeadroom;
  overWindows_ = over ? overWindows_ + 1 : 0;
  headroomWindows_ = headroom ? headroomWindows_ + 1 : 0;
  const bool atFloor = scale_ <= tuning_.minScale + 1e-4f;
  if ((!over && !headroom) || (over && atFloor)) settled_ = true;

  // Settled, a change needs a longer run of evidence and a few seconds since the last one.
  const int needOver = settled_ ? 3 : 2, needHeadroom = settled_ ? 4 : 2;
  if (settled_ && sinceChange_ < tuning_.settledHold) return std::nullopt;
  float next = scale_;
  if (overWindows_ >= needOver) {
    // Straight to the highest step predicted to fit the budget.
    next = Snap(scale_ - tuning_.step);
    while (next > tuning_.minScale + 1e-4f && median * (next / scale_) * (next / scale_) > budget)
      next = Snap(next - tuning_.step);
  } else if (headroomWindows_ >= needHeadroom) {
    next = Snap(up);
  }
  if (next == scale_) return std::nullopt;
  scale_ = next;
  sinceChange_ = 0;
  overWindows_ = headroomWindows_ = 0;
  return scale_;
}

}  // namespace cs
