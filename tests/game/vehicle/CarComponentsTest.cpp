#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRotation.h"
#include "game/settings/Constants.h"
#include "game/vehicle/ArrowPointer.h"
#include "game/vehicle/DropOffController.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/VehicleSettings.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// A kinematic box tagged "Player" standing in for the car, moved by hand through trigger volumes.
class CarComponents : public SessionFixture {
 protected:
  // The hull spans y 0.2 to 1.4, within the height of the volumes below. The car starts at z =
  // -50, well outside volumes placed along z = 0, so a later move there is a real entry.
  CarComponents() {
    body = cs::GameObject::Create("Car");
    body->SetTag("Player");
    auto* hull = body->AddComponent<cs::BoxCollider>();
    hull->size = {1.8f, 1.2f, 4.0f};
    hull->center = {0.0f, 0.8f, 0.0f};
    hull->Refresh();
    body->AddComponent<cs::Rigidbody>()->SetKinematic(true);
    MoveTo({0.0f, 0.0f, -50.0f});
  }

  // Centred at half its height, the box stands on the given point: placed at y = 0 it reaches from
  // 0 to 3. Its sides extend 2 m from that point in x and z.
  cs::GameObject* Volume(const std::string& name, const std::string& tag, glm::vec3 at) {
    cs::GameObject* o = cs::GameObject::Create(name);
    o->SetTag(tag);
    o->transform().localPosition = at;
    auto* box = o->AddComponent<cs::BoxCollider>();
    box->size = {4.0f, 3.0f, 4.0f};
    box->center = {0.0f, 1.5f, 0.0f};
    box->isTrigger = true;
    box->Refresh();
    return o;
  }
  // The engine must step after the position is set, or a test would check before the overlap has
  // been noticed. Two fixed steps are run for each move.
  void MoveTo(glm::vec3 at) {
    body->transform().SetPosition(at);
    engine.Step(cs::Clock::kFixedDelta);
    engine.Step(cs::Clock::kFixedDelta);
  }

  cs::GameObject* body = nullptr;
};

TEST_F(CarComponents, TheArrowMovesOnThroughItsWaypointsAndStaysOnTheLast) {
  cs::GameObject* arrow = cs::GameObject::Create("Arrow", body);
  arrow->SetTag("Arrow");
  // A second collider on the car, entering every marker in the same step as the hull.
  auto* bumper = cs::GameObject::Create("Bumper", body)->AddComponent<cs::BoxCollider>();
  bumper->size = {1.8f, 0.4f, 4.0f};
  bumper->center = {0.0f, 0.8f, 0.0f};
  bumper->isTrigger = true;
  bumper->Refresh();
  auto* pointer = body->AddComponent<ArrowPointer>();
  // Markers stand at x = 20, 40 and 60. The first starts at x = 18, so the car at the origin, 0.9
  // m to each side, touches none of them yet.
  for (int i = 0; i < 3; ++i)
    pointer->ArrowtargetList.push_back(Volume("Waypoint", "GreenPointer", {20.0f * (i + 1), 0.0f, 0.0f}));
  MoveTo({0.0f, 0.0f, 0.0f});
  EXPECT_GT(arrow->transform().forward().x, 0.99f);  // turned towards the first, along +X
  // The counter is an index into the list, so with three markers it ends at 2. If hull and bumper
  // each counted, the first marker alone would take it from 0 to 2.
  int expected[] = {1, 2, 2};
  for (int i = 0; i < 3; ++i) {
    // Copied before the move, because entering the marker destroys it and its transform is needed
    // again for the way out.
    glm::vec3 marker = pointer->ArrowtargetList[i]->transform().position();
    MoveTo(marker);
    EXPECT_EQ(pointer->localCounter, expected[i]) << i;
    EXPECT_FALSE(pointer->ArrowtargetList[i]) << "marker " << i << " is destroyed";
    // Backs out sideways to z = -50, so the car enters the next marker from clear ground.
    MoveTo({marker.x, 0.0f, -50.0f});
  }
}

TEST_F(CarComponents, AGateOpensEveryPartForTheCarAndClosesBehindIt) {
  cs::GameObject* volume = Volume("Gate", "Untagged", {0.0f, 0.0f, 0.0f});
  auto* gate = volume->AddComponent<Gate>();
  // Two mirrored arms, turning to -80 and +80 degrees, show that the gate plays its whole list and
  // not just one part.
  for (float side : {-1.0f, 1.0f}) {
    auto* swing = cs::GameObject::Create("Arm", volume)->AddComponent<cs::TweenRotation>();
    swing->to = {0.0f, 0.0f, side * 80.0f};
    swing->duration = 0.5f;
    gate->gate.push_back(swing);
  }
  MoveTo({0.0f, 0.0f, 0.0f});
  // Longer than the 0.5 s swing, so the factor has reached exactly 1 and can be compared without a
  // tolerance.
  engine.RunFor(0.6);
  for (auto& part : gate->gate) EXPECT_EQ(part->factor(), 1.0f);
  MoveTo({0.0f, 0.0f, -50.0f});
  engine.RunFor(0.6);
  for (auto& part : gate->gate) EXPECT_EQ(part->factor(), 0.0f);
}

TEST_F(CarComponents, PlayercontrollerMarksCompleteFreezesTheCarAndHidesTheDestination) {
  auto* gm = cs::GameObject::Create("GameManager")->AddComponent<GameManager>();
  auto* handler = body->AddComponent<Playercontroller>();
  handler->vehicleBody = body;
  // Connected before the car moves, so the manager is already watching when the handler reports
  // the arrival.
  gm->WatchDropOff(*handler);
  cs::GameObject* destination = Volume("FinalDestination", "FinalDestination", {0.0f, 0.0f, 0.0f});
  MoveTo({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(gm->isGameComplete);
  EXPECT_FALSE(destination->activeSelf());
  EXPECT_EQ(Constants::GetTotalCash(), 0);  // no completion sequence from this component
  // The fixture made the body kinematic, so it is released here; otherwise the freeze could not be
  // told from the starting state.
  body->GetComponent<cs::Rigidbody>()->SetKinematic(false);
  // The two waits bracket the delay: the car is still free after 1.4 s and frozen by 1.6 s.
  engine.RunFor(1.4);
  EXPECT_FALSE(body->GetComponent<cs::Rigidbody>()->isKinematic());
  engine.RunFor(0.2);
  EXPECT_TRUE(body->GetComponent<cs::Rigidbody>()->isKinematic());
}

TEST_F(CarComponents, SteeringChoiceStoresTiltOnlyForTheExactWord) {
  struct Case {
    const char* choice;
    // The first case leaves "tilt" stored, so "Tilt" in the second must overwrite it with
    // "buttons" rather than leave the old choice alone.
    const char* stored;
  } cases[] = {{"tilt", "tilt"}, {"Tilt", "buttons"}, {"buttons", "buttons"}, {"", "buttons"}};
  for (const Case& c : cases) {
    // A new panel for each case, since making a choice deactivates the one it was made on.
    cs::GameObject* panel = cs::GameObject::Create("VehicleSettings");
    panel->AddComponent<VehicleSettings>()->ControlSelection(c.choice);
    EXPECT_EQ(Constants::GetVehicleControl(), c.stored) << c.choice;
    EXPECT_FALSE(panel->activeSelf());
  }
}

}  // namespace
}  // namespace game::test
