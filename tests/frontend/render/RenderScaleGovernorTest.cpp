#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "frontend/render/RenderScaleGovernor.h"

namespace cs {
namespace {

// A software renderer's frame: its work grows with the pixels drawn, the square of the scale,
// with a wobble of a few per cent that repeats every seven frames.
struct Machine {
  double workAtFullScale;  // seconds
  double Work(float scale, int frame) const {
    static constexpr double kWobble[] = {1.00, 1.06, 0.95, 1.03, 0.97, 1.08, 0.93};
    return workAtFullScale * scale * scale * kWobble[frame % 7];
  }
};

struct Outcome {
  std::vector<std::pair<double, float>> changes;  // (time, new scale)
  double settledAt = -1;
};

// Plays `seconds` of frames; `load` may change the machine with time, `busy` marks frames.
Outcome Play(
    RenderScaleGovernor& governor, double seconds, const std::function<Machine(double)>& load,
    const std::function<bool(double)>& busy = [](double) { return false; }) {
  Outcome run;
  double t = 0;
  for (int frame = 0; t < seconds; ++frame) {
    double work = load(t).Work(governor.scale(), frame);
    double length = std::max(work, 1.0 / 144.0);  // frames are capped at 144 a second
    t += length;
    if (auto scale = governor.AddFrame(length, work, busy(t))) run.changes.emplace_back(t, *scale);
    if (run.settledAt < 0 && governor.settled()) run.settledAt = t;
  }
  return run;
}

TEST(RenderScaleGovernor, SettlesAtTheHighestScaleThatHoldsTheBudgetAndStaysThere) {
  struct Case {
    double workAtFullScale;
    float expected;
  } cases[] = {
      {0.008, 1.0f},   // plenty of headroom: full scale, nothing moves
      {0.030, 0.70f},  // 0.70 holds (14.7 ms, 15.6 for 9 frames in 10); 0.75 would not leave headroom
      {0.045, 0.55f},  // 0.60 takes 16.2 ms, but a tenth of its frames 17.2 and more
      {0.200, 0.50f},  // nothing holds: the floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workAtFullScale);
    RenderScaleGovernor governor(1.0f);
    Outcome run = Play(governor, 40.0, [&](double) { return Machine{c.workAtFullScale}; });
    EXPECT_FLOAT_EQ(governor.scale(), c.expected);
    ASSERT_GE(run.settledAt, 0);
    int afterSettling = static_cast<int>(std::count_if(run.changes.begin(), run.changes.end(),
                                                       [&](auto& ch) { return ch.first > run.settledAt; }));
    EXPECT_LE(afterSettling, 1);
    EXPECT_LE(run.changes.size(), 4u);  // a few decisive steps, no hunting
  }
}

TEST(RenderScaleGovernor, ClimbsBackStepByStepWhenTheLoadLifts) {
  RenderScaleGovernor governor(0.5f);
  Outcome run = Play(governor, 20.0, [](double) { return Machine{0.008}; });
  EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
  for (std::size_t i = 1; i < run.changes.size(); ++i)
    EXPECT_NEAR(run.changes[i].second - run.changes[i - 1].second, 0.05f, 1e-4f);
}

TEST(RenderScaleGovernor, IgnoresLoadsSavesAndDownloadsAndASingleSlowWindow) {
  // Light racing with, from 2 s, two seconds of busy frames (a scene load) that take ten times as
  // long, and at 6 s one unmarked hiccup of half a second.
  auto load = [](double t) {
    bool slow = (t > 2.0 && t < 4.0) || (t > 6.0 && t < 6.5);
    return Machine{slow ? 0.080 : 0.008};
  };
  RenderScaleGovernor governor(1.0f);
  Outcome run = Play(governor, 12.0, load, [](double t) { return t > 2.0 && t < 4.0; });
  EXPECT_TRUE(run.changes.empty());
  EXPECT_FLOAT_EQ(governor.scale(), 1.0f);

  // The same two seconds unmarked are a sustained load: they lower the scale.
  RenderScaleGovernor unmarked(1.0f);
  Outcome lowered = Play(unmarked, 5.0, [](double t) { return Machine{t > 2.0 && t < 4.0 ? 0.080 : 0.008}; });
  EXPECT_FALSE(lowered.changes.empty());
}

TEST(RenderScaleGovernor, OnceSettledChangesNoMoreThanOnceEveryFewSeconds) {
  // A load that grows every second and a half, all the way past what the floor holds.
  RenderScaleGovernor governor(1.0f);
  Outcome run = Play(governor, 40.0, [](double t) { return Machine{0.020 + 0.004 * std::floor(t / 1.5)}; });
  ASSERT_GE(run.settledAt, 0);
  ASSERT_GE(run.changes.size(), 3u);  // it does follow the load, just not at once
  for (std::size_t i = 1; i < run.changes.size(); ++i)
    if (run.changes[i - 1].first > run.settledAt)
      EXPECT_GE(run.changes[i].first - run.changes[i - 1].first, 4.0 - 1e-9);
  EXPECT_FLOAT_EQ(governor.scale(), 0.5f);
}

TEST(RenderScaleGovernor, DoesNotTryAgainAStepItCameDownFrom) {
  // Swings between a light and a heavy load every second and a half: the light spells are too
  // short to follow.
  RenderScaleGovernor swinging(1.0f);
  Outcome swings =
      Play(swinging, 40.0, [](double t) { return Machine{static_cast<int>(t / 1.5) % 2 ? 0.012 : 0.040}; });
  ASSERT_GE(swings.settledAt, 0);
  EXPECT_LE(std::count_if(swings.changes.begin(), swings.changes.end(),
                          [&](auto& ch) { return ch.first > swings.settledAt; }),
            1);

  // A cost that jumps at 0.75 (a larger shadow map, say), where the pixels' growth predicts
  // headroom from 0.70: 0.75 is tried once, found over budget, and not tried again.
  struct Jump : Machine {
    double Work(float scale, int frame) const {
      return Machine::Work(scale, frame) + (scale >= 0.75f - 1e-4f ? 0.007 : 0.0);
    }
  };
  RenderScaleGovernor governor(1.0f);
  Outcome run;
  double t = 0;
  for (int frame = 0; t < 40.0; ++frame) {
    const double work = Jump{{0.021}}.Work(governor.scale(), frame);
    t += work;
    if (auto scale = governor.AddFrame(work, work, false)) run.changes.emplace_back(t, *scale);
  }
  EXPECT_FLOAT_EQ(governor.scale(), 0.70f);
  EXPECT_LE(run.changes.size(), 3u);
  ASSERT_FALSE(run.changes.empty());
  EXPECT_LT(run.changes.back().first, 10.0);
}

TEST(RenderScaleGovernor, ResetStartsOverFromTheGivenScaleOnTheStepGrid) {
  RenderScaleGovernor governor(1.0f);
  Play(governor, 10.0, [](double) { return Machine{0.045}; });
  ASSERT_TRUE(governor.settled());
  governor.Reset(0.83f);
  EXPECT_FLOAT_EQ(governor.scale(), 0.85f);
  EXPECT_FALSE(governor.settled());
  governor.Reset(0.2f);
  EXPECT_FLOAT_EQ(governor.scale(), 0.5f);
}

}  // namespace
}  // namespace cs
