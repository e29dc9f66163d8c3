/*
 * Checks the animator's state machine on a small character with three states, stepping the engine
 * and reading which state it is in. SetUp builds the states and transitions and records each state
 * left in exits, so tests can check both where the animator is and the way it got there. Flags and
 * triggers are only acted on when a frame runs, hence the Step or RunFor after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace cs;

namespace {

using Kind = Animator::Condition::Kind;

// A customer who idles, waves when called (a trigger) and cheers while a flag is on; waving and
// cheering each play once and return to idle.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anim = GameObject::Create("customer")->AddComponent<Animator>();
    anim->AddState("Idle", 1.0f);
    anim->AddState("Wave", 0.5f, false);
    anim->AddState("Cheer", 0.4f, false);
    anim->AddTransition({"Idle", "Wave", {{"Call", Kind::Trigger}}});
    // No conditions, but the last argument makes it wait for the end of the state's clip.
    anim->AddTransition({"Wave", "Idle", {}, true});
    // Conditions are joined by "and": the flag alone or the trigger alone does not start a cheer.
    anim->AddTransition(
        {Animator::kAnyState, "Cheer", {{"Cheering", Kind::IsTrue}, {"Call", Kind::Trigger}}});
    anim->AddTransition({"Cheer", "Idle", {}, true});
    anim->onStateExit = [this](const std::string& s) { exits.push_back(s); };
  }
  Engine engine;
  Animator* anim = nullptr;
  std::vector<std::string> exits;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndLoopsItWithoutLeaving) {
  EXPECT_EQ(anim->currentState(), "Idle");
  engine.RunFor(2.5);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_TRUE(exits.empty());
  // The time counts whole loops instead of wrapping: 2.5 seconds of a one-second state read as
  // 2.5.
  EXPECT_NEAR(anim->normalizedTime(), 2.5f, 0.02f);
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionItFires) {
  anim->SetTrigger("Call");
  engine.Step();
  EXPECT_EQ(anim->currentState(), "Wave");
  EXPECT_FALSE(anim->IsTriggerSet("Call"));
  // The any-state transition also wanted "Call"; with the trigger gone it does not fire.
  anim->SetBool("Cheering", true);
  engine.Step();
  EXPECT_EQ(anim->currentState(), "Wave");
  // A trigger no transition can use waits until one can.
  anim->SetBool("Cheering", false);
  anim->SetTrigger("Call");
  engine.RunFor(0.2);
  EXPECT_EQ(anim->currentState(), "Wave");
  EXPECT_TRUE(anim->IsTriggerSet("Call"));
  // Cleared while the wave still plays; left set, it would start another wave on the return to
  // idle.
  anim->ResetTrigger("Call");
  engine.RunFor(1.0);
  EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeLeavesAtTheEndAndCallsBackWithTheStateLeft) {
  anim->SetTrigger("Call");
  engine.Step();
  // One frame and 0.45 seconds stay short of the 0.5-second wave; a further 0.1 goes past it.
  engine.RunFor(0.45);
  EXPECT_EQ(anim->currentState(), "Wave");
  engine.RunFor(0.1);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(exits, (std::vector<std::string>{"Idle", "Wave"}));
}

TEST_F(AnimatorTest, TimedOnGameTime) {
  anim->Play("Cheer");
  // A full second passes in real time, yet the 0.4-second cheer does not advance until the scale
  // is back at 1.
  Time::SetTimeScale(0.0f);
  engine.RunFor(1.0);
  EXPECT_EQ(anim->currentState(), "Cheer");
  Time::SetTimeScale(1.0f);
  engine.RunFor(0.5);
  EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsAndLeavesTheOldStateButIgnoresUnknownNames) {
  LogCapture log;
  anim->Play("Wave");
  anim->Play("Dance");
  EXPECT_EQ(anim->currentState(), "Wave");
  // A single entry shows that the unknown name did not make the animator leave Wave.
  EXPECT_EQ(exits, (std::vector<std::string>{"Idle"}));
  EXPECT_TRUE(log.Contains("no state \"Dance\""));
}

TEST_F(AnimatorTest, BoolConditions) {
  anim->AddState("Sit", 1.0f);
  anim->AddTransition({"Idle", "Sit", {{"Tired", Kind::IsTrue}, {"Cheering", Kind::IsFalse}}});
  EXPECT_FALSE(anim->GetBool("Tired"));  // unset reads as false
  anim->SetBool("Tired", true);
  // Tired holds but Cheering must be false, so the transition stays blocked until the flag is
  // cleared.
  anim->SetBool("Cheering", true);
  engine.Step();
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->SetBool("Cheering", false);
  engine.Step();
  EXPECT_EQ(anim->currentState(), "Sit");
}

}  // namespace
