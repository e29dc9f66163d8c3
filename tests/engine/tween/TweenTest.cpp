/*
 * Drives the tween components through a real Engine and checks where their values stand after a
 * given time. The fixture holds one engine and one object, and Run feeds the engine fixed 0.02 s
 * steps, so expected values follow by hand from elapsed time, duration and ease. A tween comes
 * either from a static Begin call, which starts it at once, or from AddComponent, after which its
 * fields are set and PlayForward starts it. The easing curves are checked on their own, without an
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace cs;

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : {Ease::Linear, Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInOutQuad, Ease::EaseInOutSine,
                 Ease::EaseOutBack, Ease::EaseOutBounce}) {
    EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6) << static_cast<int>(e);
    EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6) << static_cast<int>(e);
  }
  // The end points cannot tell one curve from another, so two midpoints are pinned as well: the
  // sine curve is symmetric about 0.5, and ease-out quad gives 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(Evaluate(Ease::EaseInOutSine, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::EaseOutQuad, 0.5f), 0.75f, 1e-6);
}

TEST(Ease, EaseOutBackOvershootsAndSettles) {
  float peak = 0.0f, peakAt = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    float t = i / 1000.0f, v = Evaluate(Ease::EaseOutBack, t);
    // The strict comparison keeps the first sample at the highest value; with steps of 0.001 the
    // sampled peak is close enough for the 0.005 tolerance below.
    if (v > peak) peak = v, peakAt = t;
  }
  EXPECT_NEAR(peak, 1.1f, 0.005f);  // about 10 % past the target
  EXPECT_GT(peakAt, 0.5f);
  EXPECT_LT(peakAt, 0.75f);
}

class TweenTest : public ::testing::Test {
 protected:
  // Members are built in declaration order and GameObject::Create takes no engine argument, so the
  // engine has to stay declared before the object.
  Engine engine;
  GameObject* object = GameObject::Create("o");
  // Frames of exactly 0.02 s, so durations land on frame boundaries.
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count; a quotient just below a whole
    // number would otherwise lose a frame.
    for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) engine.Step(0.02);
  }
};

TEST_F(TweenTest, ScaleTweenReachesItsTargetOnceAndCallsBack) {
  object->transform().localScale = glm::vec3(0.0f);
  int finished = 0;
  auto* t = TweenScale::Begin(*object, 0.5f, glm::vec3(1.0f));
  t->onFinished = [&] { ++finished; };
  // 12 frames make 0.24 s of 0.5 s, about 0.48 of the way from scale 0 to 1; the bounds are loose,
  // so they do not depend on an exact curve value.
  Run(0.24);
  EXPECT_GT(object->transform().localScale.x, 0.3f);
  EXPECT_LT(object->transform().localScale.x, 0.6f);
  Run(0.3);
  EXPECT_EQ(object->transform().localScale, glm::vec3(1.0f));
  EXPECT_FALSE(t->isPlaying());
  // Fifty more frames after the end show that the callback is not repeated while the finished
  // tween sits on its object.
  Run(1.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, PlayingInReverseTurnsBackFromWhereItStands) {
  // A gate barrier: forward opens it, reverse closes it, even half-way.
  auto* gate = object->AddComponent<TweenRotation>();
  gate->to = {0, 0, 90};
  gate->duration = 1.0f;
  std::vector<bool> ends;
  // Records the direction at each end reached. Turning round half-way is not an end, so it adds no
  // entry.
  gate->onFinished = [&] { ends.push_back(gate->forward()); };
  gate->PlayForward();
  Run(0.5);
  EXPECT_NEAR(object->transform().localEulerAngles().z, 45.0f, 0.5f);
  gate->PlayReverse();
  // Reversing continues from 45 degrees: 0.5 s of travel less 0.2 s leaves 0.3 of the swing, which
  // is 27 degrees. The next 0.3 s use up the rest.
  Run(0.2);
  EXPECT_NEAR(object->transform().localEulerAngles().z, 27.0f, 0.5f);
  Run(0.3);
  EXPECT_NEAR(object->transform().localEulerAngles().z, 0.0f, 1e-3);
  gate->PlayForward();
  Run(1.0);
  EXPECT_NEAR(object->transform().localEulerAngles().z, 90.0f, 1e-3);
  // The first opening was cut short, so the first end recorded is the closed one, with forward()
  // false.
  EXPECT_EQ(ends, (std::vector<bool>{false, true}));
}

TEST_F(TweenTest, DelayHoldsTheStart) {
  auto* t = object->AddComponent<TweenPosition>();
  t->to = {10, 0, 0};
  t->duration = 0.2f;
  t->delay = 0.3f;
  t->PlayForward();
  // 14 frames stop just short of the 0.3 s delay, so the position must still be exactly the
  // starting one.
  Run(0.28);
  EXPECT_EQ(object->transform().localPosition.x, 0.0f);
  Run(0.12);  // 0.1 s past the delay: half-way
  EXPECT_NEAR(object->transform().localPosition.x, 5.0f, 1e-3);
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroAndRealTimeOnesRunOn) {
  auto* other = GameObject::Create("real");
  auto* game = TweenScale::Begin(*object, 1.0f, glm::vec3(2.0f));
  auto* real = TweenScale::Begin(*other, 1.0f, glm::vec3(2.0f));
  // Set after Begin but before any frame has run, so it applies to the whole tween.
  real->ignoreTimeScale = true;
  Time::SetTimeScale(0.0f);
  // 60 frames outlast the 1 s duration: the real-time tween finishes while the game-time one has
  // received no time at all.
  Run(1.2);
  EXPECT_EQ(game->factor(), 0.0f);
  EXPECT_EQ(real->factor(), 1.0f);
  EXPECT_EQ(other->transform().localScale, glm::vec3(2.0f));
  Time::SetTimeScale(1.0f);
  // A full second is needed here, because none of the frozen 1.2 s counted towards the game tween.
  Run(1.0);
  EXPECT_EQ(object->transform().localScale, glm::vec3(2.0f));
}

TEST(TweenLoop, LoopsRestartOrSwingAndNeverFinish) {
  struct Case {
    Tweener::Loop loop;
    double run;
    float factor;
    bool forward;
  };
  // With a pass lasting 1 s, 1.3 s is 0.3 into the second pass: Restart shows 0.3, PingPong is on
  // its way back at 1 - 0.3 = 0.7. At 2.4 s PingPong is 0.4 into its third pass and moving forward
  // again.
  for (Case c :
       {Case{Tweener::Loop::Restart, 1.3, 0.3f, true}, Case{Tweener::Loop::PingPong, 1.3, 0.7f, false},
        Case{Tweener::Loop::PingPong, 2.4, 0.4f, true}}) {
    Engine e;
    auto* o = GameObject::Create("loop");
    auto* t = o->AddComponent<TweenPosition>();
    t->loop = c.loop;
    t->to = {1, 0, 0};
    bool finished = false;
    t->onFinished = [&] { finished = true; };
    t->PlayForward();
    for (int i = 0, n = static_cast<int>(c.run / 0.02 + 0.5); i < n; ++i) e.Step(0.02);
    EXPECT_NEAR(t->factor(), c.factor, 1e-3) << static_cast<int>(c.loop) << " after " << c.run;
    EXPECT_EQ(t->forward(), c.forward) << static_cast<int>(c.loop) << " after " << c.run;
    EXPECT_TRUE(t->isPlaying());
    EXPECT_FALSE(finished);
  }
}

TEST_F(TweenTest, AnchoredMoveAndWorldMove) {
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* panel = RectTransform::Create("panel", engine.Find("Canvas"));
  panel->anchoredPosition = {440, 20};
  // No start is given, so the move begins at the panel's current x of 440; ease-out quad at half
  // time leaves a quarter of that, 110.
  TweenPosition::Begin(panel->gameObject(), 0.2f, {0, 20, 0}, TweenPosition::Space::Anchored)->ease =
      Ease::EaseOutQuad;
  Run(0.1);
  EXPECT_NEAR(panel->anchoredPosition.x, 110.0f, 1e-2);  // three quarters of the way at half time
  Run(0.1);
  EXPECT_EQ(panel->anchoredPosition, glm::vec2(0, 20));

  auto* parent = GameObject::Create("parent");
  parent->transform().localPosition = {100, 0, 0};
  object->SetParent(parent, false);
  // The target is in world space and the parent stands at x 100, so world (100, 50) is local (0,
  // 50). Taken as a local target, x would end at 100 instead.
  TweenPosition::Begin(*object, 0.2f, {100, 50, 0}, TweenPosition::Space::World);
  Run(0.2);
  EXPECT_NEAR(object->transform().localPosition.y, 50.0f, 1e-3);
  EXPECT_NEAR(object->transform().localPosition.x, 0.0f, 1e-3);
}

TEST_F(TweenTest, ATweenEndsWithItsObject) {
  int finished = 0;
  auto* t = TweenScale::Begin(*object, 0.5f, glm::vec3(3.0f));
  t->onFinished = [&] { ++finished; };
  // The raw pointer t must not be used once the object is destroyed; the Ref can still be asked
  // and then tests false.
  Ref<Tweener> ref = t;
  Run(0.1);
  engine.Destroy(object);
  Run(1.0);
  EXPECT_FALSE(ref);
  EXPECT_EQ(finished, 0);
}

}  // namespace
