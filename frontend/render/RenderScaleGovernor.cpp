#include "frontend/render/RenderScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace cs {

namespace {
// Over budget by a tenth: lower. The next step up costing under four fifths of it: raise. The
// gap between the two keeps a change from undoing itself.
constexpr double kOverBudget = 1.1;
constexpr double kHeadroom = 0.8;
// The share of a window's frames its judged work covers.
constexpr double kJudgedShare = 0.9;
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
  measured_.clear();
}

float RenderScaleGovernor::Snap(float scale) const {
  float steps = std::round(scale / tuning_.step);
  return std::clamp(steps * tuning_.step, tuning_.minScale, tuning_.maxScale);
}

int RenderScaleGovernor::StepOf(float scale) const {
  return static_cast<int>(std::lround(scale / tuning_.step));
}

double RenderScaleGovernor::CostAt(float scale, double work) const {
  auto known = measured_.find(StepOf(scale));
  if (known != measured_.end()) return known->second;
  // Most of a software frame's time grows with its pixels, the square of the scale.
  const double ratio = static_cast<double>(scale) / scale_;
  return work * ratio * ratio;
}

std::optional<float> RenderScaleGovernor::AddFrame(double frameSeconds, double workSeconds, bool busy) {
  sinceChange_ += frameSeconds;
  windowTime_ += frameSeconds;
  windowBusy_ = windowBusy_ || busy;
  work_.push_back(workSeconds);
  if (windowTime_ < tuning_.windowSeconds || static_cast<int>(work_.size()) < tuning_.windowFrames)
    return std::nullopt;
  // Nearest rank: the least work that this share of the window's frames stays within.
  const auto rank = static_cast<std::size_t>(std::ceil(kJudgedShare * static_cast<double>(work_.size()))) - 1;
  std::nth_element(work_.begin(), work_.begin() + static_cast<std::ptrdiff_t>(rank), work_.end());
  const double work = work_[rank];
  const bool judged = !windowBusy_;  // a load, a save or a download says nothing of the race
  work_.clear();
  windowTime_ = 0;
  windowBusy_ = false;
  if (!judged) {
    measured_.clear();  // what was measured belonged to the scene before it, most likely
    return std::nullopt;
  }
  lastWork_ = work;
  measured_[StepOf(scale_)] = work;
  return Judge(work);
}

std::optional<float> RenderScaleGovernor::Judge(double work) {
  const double budget = tuning_.budget;
  const bool over = work > budget * kOverBudget;
  const float up = scale_ + tuning_.step;
  const bool headroom = up <= tuning_.maxScale + 1e-4f && CostAt(up, work) < budget * kHeadroom;
  overWindows_ = over ? overWindows_ + 1 : 0;
  headroomWindows_ = headroom ? headroomWindows_ + 1 : 0;
  const bool atFloor = scale_ <= tuning_.minScale + 1e-4f;
  if ((!over && !headroom) || (over && atFloor)) settled_ = true;

  // Settled, a change needs a longer run of evidence and a few seconds since the last one.
  const int needOver = settled_ ? 3 : 2, needHeadroom = settled_ ? 4 : 2;
  if (settled_ && sinceChange_ < tuning_.settledHold) return std::nullopt;
  float next = scale_;
  if (overWindows_ >= needOver) {
    // Straight to the highest step whose cost fits the budget.
    next = Snap(scale_ - tuning_.step);
    while (next > tuning_.minScale + 1e-4f && CostAt(next, work) > budget) next = Snap(next - tuning_.step);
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
