#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bay/Parking.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/settings/Constants.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// A bay on its own and four loose wheel probes on a kinematic body, moved in and out by hand.
class ParkingBay : public SessionFixture {
 protected:
  static constexpr const char* kWheels[] = {"Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR"};

  ParkingBay() {
    cs::GameObject* bay = cs::GameObject::Create("Bay");
    auto* box = bay->AddComponent<cs::BoxCollider>();
    box->size = {3.0f, 1.0f, 6.0f};
    box->isTrigger = true;
    box->Refresh();
    parking = bay->AddComponent<Parking>();
    for (float shade : {0.1f, 0.3f, 0.5f, 0.7f})
      parking->mat.push_back(cs::Material::Solid(glm::vec3(shade)));
    parking->rend = cs::GameObject::Create("Surface", bay)->AddComponent<cs::MeshRenderer>();
    cs::GameObject* display = cs::GameObject::Create("ParkingTimer", bay);
    timer = cs::GameObject::Create("timerImg", display)->AddComponent<cs::Image>();
    timer->SetFillAmount(0.0f);
    parking->timerImg = timer;
    display->SetActive(false);
    parking->stateMark = cs::GameObject::Create("StateMark", bay)->AddComponent<cs::Text>();

    parking->parked.AddListener([this] { ++parks; });
    parking->wheelLeft.AddListener([this] { ++wheelsLeft; });

    cs::GameObject* body = cs::GameObject::Create("Car");
    body->transform().localPosition = {0.0f, 0.0f, 30.0f};
    auto* hull = body->AddComponent<cs::BoxCollider>();
    hull->center = {0.0f, 20.0f, 0.0f};  // a body of its own, far above the bay
    hull->Refresh();
    body->AddComponent<cs::Rigidbody>()->SetKinematic(true);
    for (const char* tag : kWheels) {
      cs::GameObject* w = cs::GameObject::Create(tag, body);
      w->SetTag(tag);
      auto* sphere = w->AddComponent<cs::SphereCollider>();
      sphere->radius = 0.2f;
      sphere->isTrigger = true;
      sphere->Refresh();
      wheels.push_back(w);
    }
    Away();
    engine.Step();
  }

  void Put(int wheel, bool inside) {
    float x = wheel % 2 ? 0.8f : -0.8f, z = wheel < 2 ? 1.3f : -1.3f;
    wheels[wheel]->transform().SetPosition(inside ? glm::vec3(x, 0.2f, z) : glm::vec3(x, 0.2f, z + 40.0f));
  }
  void Away() {
    for (int i = 0; i < 4; ++i) Put(i, false);
  }
  void Park() {
    for (int i = 0; i < 4; ++i) Put(i, true);
  }
  int Shown() const {
    for (int i = 0; i < 4; ++i)
      if (parking->rend->material.color == parking->mat[i].color) return i;
    return -1;
  }
  bool TimerShown() const { return timer->gameObject().parent()->activeSelf() && timer->enabled(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(cs::Clock::kFixedDelta);
  }

  // A session of its own, with the interface listening, watching this bay.
  GameManager& Session() {
    auto* gm = cs::GameObject::Create("GameManager")->AddComponent<GameManager>();
    ui = cs::GameObject::Create("UI")->AddComponent<UIManager>();
    panel = cs::GameObject::Create("levelClearPanel");
    panel->SetActive(false);
    ui->levelClearPanel = panel;
    ui->ListenTo(*gm);
    gm->WatchBay(*parking);
    gm->SetPhase(SessionPhase::Racing);
    return *gm;
  }

  Parking* parking = nullptr;
  cs::Image* timer = nullptr;
  UIManager* ui = nullptr;
  cs::GameObject* panel = nullptr;
  std::vector<cs::GameObject*> wheels;
  int parks = 0;
  int wheelsLeft = 0;
};

// Each state has its own sign as well as its colour: the pair of colours that red-green colour
// blindness confuses (partly in, filling) reads "!" against "◐".
TEST_F(ParkingBay, EachStateShowsItsOwnSign) {
  auto sign = [&] { return parking->stateMark->text; };
  Put(0, true);
  Steps(1);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(sign(), "!");
  Park();
  Steps(2);
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(sign(), "\u25d0");
  Steps(400);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(sign(), "\u2714");
  Away();
  Steps(2);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(sign(), "P");
}

TEST_F(ParkingBay, ThreeWheelsNeverStartTheTimer) {
  for (int i = 0; i < 3; ++i) Put(i, true);
  Steps(200);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(timer->fillAmount(), 0.0f);
  EXPECT_FALSE(TimerShown());
}

TEST_F(ParkingBay, FourWheelsFillTheTimerOncePerStepAndReportOnePark) {
  // Another collider of the car inside the bay too: five stay in it every step.
  cs::GameObject* bumper = cs::GameObject::Create("Bumper", wheels[0]->parent());
  auto* sphere = bumper->AddComponent<cs::SphereCollider>();
  sphere->radius = 0.3f;
  sphere->isTrigger = true;
  sphere->Refresh();
  bumper->transform().SetPosition({0.0f, 0.3f, 0.0f});
  Park();
  Steps(10);
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(TimerShown());
  // The wheels are seen inside after the first step; the timer moves once in each step after it.
  EXPECT_NEAR(timer->fillAmount(), 9 * Parking::kFillPerStep, 1e-4f);
  ASSERT_TRUE(engine.RunUntil([&] { return parking->oncePlay; }, 5.0));
  EXPECT_EQ(timer->fillAmount(), 1.0f);
  EXPECT_EQ(Shown(), 3);
  EXPECT_GT(timer->color.g, timer->color.b);
  EXPECT_EQ(parks, 1);
  Steps(100);
  EXPECT_EQ(parks, 1);
}

TEST_F(ParkingBay, AWheelRollingOutIsReportedAndKeepsAFullTimer) {
  Park();
  ASSERT_TRUE(engine.RunUntil([&] { return parking->oncePlay; }, 5.0));
  Put(3, false);
  Steps(2);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(wheelsLeft, 1);
  EXPECT_EQ(timer->fillAmount(), 1.0f);  // kept until the last wheel has gone
}

TEST_F(ParkingBay, LeavingBeforeFullEmptiesTheTimerAndParkingAgainStartsFromZero) {
  Park();
  Steps(20);
  float partial = timer->fillAmount();
  ASSERT_GT(partial, 0.0f);
  Away();
  Steps(2);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(timer->fillAmount(), 0.0f);
  EXPECT_FALSE(TimerShown());
  EXPECT_GT(timer->color.b, timer->color.g);
  Park();
  Steps(2);
  EXPECT_LT(timer->fillAmount(), partial);
}

TEST_F(ParkingBay, ParkingTwiceReportsNothingTheSecondTime) {
  Park();
  ASSERT_TRUE(engine.RunUntil([&] { return parking->oncePlay; }, 5.0));
  Away();
  Steps(2);
  Park();
  ASSERT_TRUE(engine.RunUntil([&] { return Shown() == 3; }, 5.0));
  engine.RunFor(3.0);
  EXPECT_EQ(parks, 1);
}

// The bay ends the level through the session: a full park pays, unlocks and grades, and the
// level-clear panel opens once, three seconds later, by the session's one route.
TEST_F(ParkingBay, AFullParkCompletesTheSessionAndOpensThePanelOnce) {
  GameManager& gm = Session();
  gm.levelNo = 1;
  gm.coinsToReward = 700;
  gm.currentTime = 80.0f;
  int opened = 0;
  gm.events.completionPanelDue.AddListener([&] { ++opened; });
  Park();
  ASSERT_TRUE(engine.RunUntil([&] { return parking->oncePlay; }, 5.0));
  double parkedAt = engine.clock().time;
  EXPECT_TRUE(gm.isGameComplete);
  EXPECT_EQ(Constants::GetTotalCash(), 700);
  EXPECT_EQ(cs::PlayerPrefs::GetInt("CurrentLevel", 1), 2);
  EXPECT_EQ(gm.GetStarCount(), 5);
  ASSERT_TRUE(engine.RunUntil([&] { return panel->activeSelf(); }, 4.0));
  EXPECT_NEAR(engine.clock().time - parkedAt, 3.0, 0.03);
  engine.RunFor(3.0);
  EXPECT_EQ(opened, 1);
}

// A run that has already failed does not park its way to the level-clear panel.
TEST_F(ParkingBay, AFailedSessionCannotParkToSuccess) {
  GameManager& gm = Session();
  gm.SetPhase(SessionPhase::Failed);
  Park();
  Steps(200);
  EXPECT_EQ(Shown(), 3);
  EXPECT_FALSE(parking->oncePlay);
  engine.RunFor(3.0);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(gm.isGameComplete);
  EXPECT_EQ(Constants::GetTotalCash(), 0);
}

}  // namespace
}  // namespace game::test
