#include <cmath>
#include <set>

#include "tests/engine/physics/PhysicsFixture.h"

namespace cs::test {
namespace {

// Moves its kinematic body along +X by a fixed amount each fixed step.
struct Slider : Component {
  float step = 0.07f;
  void FixedUpdate() override { transform().localPosition.x += step; }
};

// Removes `victim` when a contact with it begins.
struct Destroyer : Component {
  bool hide = false;  // hide instead of destroying
  Ref<GameObject> victim;
  void OnTriggerEnter(Collider& other) override {
    GameObject* v = victim.get();
    if (!v || (&other.gameObject() != v && &gameObject() != v)) return;
    if (hide)
      v->SetActive(false);
    else
      Engine::Current().Destroy(v);
  }
};

enum class Shape { Box, Sphere };

struct SweepCase {
  const char* name;
  Shape trigger;
  float triggerYaw;  // degrees
  Shape mover;
  float reach;  // |x| of the mover's centre at which the two touch
};

class TriggerSweep : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

template <class T>
void AddVolume(GameObject* o, Shape shape, bool trigger) {
  if (shape == Shape::Box) {
    auto* b = o->AddComponent<BoxCollider>();
    b->size = glm::vec3(T::kSize);
    b->isTrigger = trigger;
    b->Refresh();
  } else {
    auto* s = o->AddComponent<SphereCollider>();
    s->radius = T::kSize / 2;
    s->isTrigger = trigger;
    s->Refresh();
  }
}
struct TriggerSize {
  static constexpr float kSize = 2.0f;
};
struct MoverSize {
  static constexpr float kSize = 1.0f;
};

// A small solid body slides straight through a trigger: one enter, a stay in every step it is
// inside (the entering step included), one exit, all at the steps the geometry says, on both sides.
TEST_P(TriggerSweep, EnterOnceStayEveryStepExitOnce) {
  const SweepCase& c = GetParam();
  GameObject* zone = GameObject::Create("Zone");
  zone->SetTag("Zone");
  zone->transform().SetEulerAngles({0, c.triggerYaw, 0});
  AddVolume<TriggerSize>(zone, c.trigger, true);
  auto* zoneLog = zone->AddComponent<TriggerLog>();

  GameObject* mover = GameObject::Create("Mover");
  mover->SetTag("Mover");
  mover->transform().localPosition = {-3.03f, 0, 0};
  mover->AddComponent<Rigidbody>()->SetKinematic(true);
  AddVolume<MoverSize>(mover, c.mover, false);
  auto* moverLog = mover->AddComponent<TriggerLog>();
  mover->AddComponent<Slider>();

  std::vector<std::uint64_t> insideSteps;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    if (std::fabs(mover->transform().position().x) <= c.reach) insideSteps.push_back(world.stepCount());
  }
  ASSERT_FALSE(insideSteps.empty());

  for (TriggerLog* log : {zoneLog, moverLog}) {
    const std::string other = log == zoneLog ? "Mover" : "Zone";
    EXPECT_EQ(log->Count('E', other), 1);
    EXPECT_EQ(log->Count('X', other), 1);
    std::vector<std::uint64_t> stays;
    for (auto& e : log->entries) {
      if (e.kind == 'S') stays.push_back(e.step);
      if (e.kind == 'E') {
        EXPECT_EQ(e.step, insideSteps.front());
      }
      if (e.kind == 'X') {
        EXPECT_EQ(e.step, insideSteps.back() + 1);
      }
    }
    EXPECT_EQ(stays, insideSteps);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerSweep,
    ::testing::Values(SweepCase{"BoxThroughBox", Shape::Box, 0, Shape::Box, 1.5f},
                      SweepCase{"SphereThroughBox", Shape::Box, 0, Shape::Sphere, 1.5f},
                      SweepCase{"BoxThroughSphere", Shape::Sphere, 0, Shape::Box, 1.5f},
                      SweepCase{"SphereThroughSphere", Shape::Sphere, 0, Shape::Sphere, 1.5f},
                      // A square turned 45 degrees reaches out to its corner.
                      SweepCase{"BoxThroughTurnedBox", Shape::Box, 45, Shape::Box, std::sqrt(2.0f) + 0.5f},
                      SweepCase{"SphereThroughTurnedBox", Shape::Box, 45, Shape::Sphere,
                                std::sqrt(2.0f) + 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Two still colliders never meet, however they overlap: one side must move with a body.
TEST_F(PhysicsTest, StillCollidersOverlappingATriggerProduceNothing) {
  GameObject* zone = GameObject::Create("Zone");
  AddShape<BoxCollider>(zone, true);
  auto* log = zone->AddComponent<TriggerLog>();
  AddShape<BoxCollider>(GameObject::Create("Wall"), false);
  AddShape<SphereCollider>(GameObject::Create("OtherZone"), true);
  Steps(5);
  EXPECT_TRUE(log->entries.empty());
}

// A car's colliders report to the car's root: a component there sees the contacts of the body and
// of every wheel, and the bay sees each wheel arrive on its own.
TEST_F(PhysicsTest, WheelProbesRollIntoABayOneByOne) {
  MakeGround();
  CarController* car = MakeCar();
  auto* carLog = car->gameObject().AddComponent<TriggerLog>();

  // A bay turned 10 degrees ahead of the car: its edge meets the four wheels at four moments.
  GameObject* bay = GameObject::Create("Bay");
  bay->SetTag("Bay");
  bay->transform().localPosition = {0.3f, 0.05f, 9.0f};
  bay->transform().SetEulerAngles({0, 10, 0});
  auto* box = bay->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {3.0f, 0.1f, 6.0f};
  box->Refresh();
  auto* bayLog = bay->AddComponent<TriggerLog>();

  engine.RunFor(0.5);
  car->axes.throttle = 0.25f;
  engine.RunUntil([&] { return car->transform().position().z > 8.5f; }, 20.0);
  car->axes.throttle = 0.0f;
  car->axes.brake = 1.0f;
  engine.RunUntil([&] { return std::fabs(car->speed()) < 0.2f; }, 10.0);
  car->axes.brake = 0.0f;
  engine.RunFor(0.5);

  std::vector<std::string> order;
  std::vector<std::uint64_t> at;
  for (auto& e : bayLog->entries)
    if (e.kind == 'E') {
      order.push_back(e.tag);
      at.push_back(e.step);
    }
  // The bay is too thin to reach the body box; only the wheels get in.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()),
            (std::set<std::string>{"Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR"}));
  EXPECT_LT(at[0], at[1]);
  EXPECT_LT(at[1], at[2]);
  EXPECT_LT(at[2], at[3]);
  EXPECT_EQ(bayLog->Count('X'), 0);

  // Parked: each step brings one stay per wheel, to the bay and to the car's root alike.
  std::size_t before = bayLog->entries.size();
  int carStaysBefore = carLog->Count('S', "Bay");
  Steps(10);
  EXPECT_EQ(bayLog->entries.size() - before, 40u);
  // The root also hears its wheels touch the ground mesh, so count the bay's events only.
  EXPECT_EQ(carLog->Count('S', "Bay") - carStaysBefore, 40);
  EXPECT_EQ(carLog->Count('E', "Bay"), 4);
  for (std::size_t i = before; i < bayLog->entries.size(); ++i) EXPECT_EQ(bayLog->entries[i].kind, 'S');
}

struct GoneCase {
  const char* name;
  bool handlerOnMover;  // else on the trigger itself
  bool hide;            // else destroy
};

class TriggerRemovedInHandler : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {};

// The handler removes the trigger it was told about. That event still reaches both sides; nothing
// follows from the removed trigger (no stay, no exit), the frame goes on safely, and another trigger
// further along works as before.
TEST_P(TriggerRemovedInHandler, LaterEventsStopAndOthersCarryOn) {
  const GoneCase& c = GetParam();
  GameObject* first = GameObject::Create("First");
  first->SetTag("First");
  AddShape<BoxCollider>(first, true);
  auto* firstLog = first->AddComponent<TriggerLog>();
  GameObject* second = GameObject::Create("Second");
  second->SetTag("Second");
  second->transform().localPosition = {4, 0, 0};
  AddShape<BoxCollider>(second, true);
  auto* secondLog = second->AddComponent<TriggerLog>();

  GameObject* mover = GameObject::Create("Mover");
  mover->transform().localPosition = {-2, 0, 0};
  mover->AddComponent<Rigidbody>()->SetKinematic(true);
  AddShape<SphereCollider>(mover, false);
  auto* moverLog = mover->AddComponent<TriggerLog>();
  mover->AddComponent<Slider>()->step = 0.1f;
  auto* destroyer = (c.handlerOnMover ? mover : first)->AddComponent<Destroyer>();
  destroyer->hide = c.hide;
  destroyer->victim = first;

  Ref<GameObject> firstRef(first);
  Steps(80);
  EXPECT_EQ(firstRef.get() == nullptr, !c.hide);
  EXPECT_EQ(moverLog->Count('E', "First"), 1);
  EXPECT_EQ(moverLog->Count('S', "First"), 0);
  EXPECT_EQ(moverLog->Count('X', "First"), 0);
  if (c.hide) {
    EXPECT_EQ(firstLog->Count('E'), 1);
    EXPECT_EQ(firstLog->entries.size(), 1u);
  }
  EXPECT_EQ(moverLog->Count('E', "Second"), 1);
  EXPECT_EQ(moverLog->Count('X', "Second"), 1);
  EXPECT_EQ(secondLog->Count('E'), 1);
  EXPECT_EQ(secondLog->Count('X'), 1);
}

INSTANTIATE_TEST_SUITE_P(Handlers, TriggerRemovedInHandler,
                         ::testing::Values(GoneCase{"TriggerDestroysItself", false, false},
                                           GoneCase{"TriggerHidesItself", false, true},
                                           GoneCase{"MoverDestroysTrigger", true, false},
                                           GoneCase{"MoverHidesTrigger", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hidden trigger is out of the world: nothing while hidden, no exit when hidden with a body
// inside, and a fresh enter when shown again around it.
TEST_F(PhysicsTest, HiddenTriggerIsSilentAndEntersAfreshWhenShown) {
  GameObject* zone = GameObject::Create("Zone");
  zone->SetTag("Zone");
  auto* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {4, 4, 4};
  box->Refresh();
  GameObject* mover = GameObject::Create("Mover");
  mover->AddComponent<Rigidbody>()->SetKinematic(true);
  AddShape<SphereCollider>(mover, false);
  auto* log = mover->AddComponent<TriggerLog>();

  zone->SetActive(false);
  Steps(3);
  EXPECT_TRUE(log->entries.empty());

  zone->SetActive(true);
  Steps(3);
  EXPECT_EQ(log->Count('E'), 1);
  EXPECT_EQ(log->Count('S'), 3);

  zone->SetActive(false);
  Steps(3);
  EXPECT_EQ(log->Count('X'), 0);
  EXPECT_EQ(log->Count('S'), 3);

  zone->SetActive(true);
  Steps(1);
  EXPECT_EQ(log->Count('E'), 2);

  // The same holds for the mover's side: a hidden body's collider leaves silently too.
  mover->SetActive(false);
  Steps(2);
  mover->SetActive(true);
  Steps(1);
  EXPECT_EQ(log->Count('E'), 3);
  EXPECT_EQ(log->Count('X'), 0);
}

}  // namespace
}  // namespace cs::test
