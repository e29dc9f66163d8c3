#include "tests/engine/physics/PhysicsFixture.h"

namespace cs::test {
namespace {

GameObject* MakeCrate(glm::vec3 at, float mass = 10.0f) {
  GameObject* o = GameObject::Create("Crate");
  o->transform().localPosition = at;
  auto* body = o->AddComponent<Rigidbody>();
  body->mass = mass;
  AddShape<BoxCollider>(o, false);
  return o;
}

// Solid colliders of a body's children are part of it: a crate with a child box as its base rests
// on that base, not on its own box.
TEST_F(PhysicsTest, BodiesFallAndRestOnTheirColliders) {
  MakeGround();
  GameObject* plain = MakeCrate({0, 3, 0});
  GameObject* footed = MakeCrate({5, 3, 0});
  GameObject* foot = GameObject::Create("Foot", footed);
  foot->transform().localPosition = {0, -1, 0};
  AddShape<BoxCollider>(foot, false);
  engine.RunFor(3.0);
  EXPECT_NEAR(plain->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(footed->transform().position().y, 1.5f, 0.05f);
  EXPECT_LT(glm::length(footed->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

// The world's contact pools hold 128; 300 crates, each touching the ground, still all land.
TEST_F(PhysicsTest, MoreContactsThanThePoolsHoldStillCollide) {
  MakeGround();
  std::vector<GameObject*> crates;
  for (int i = 0; i < 300; ++i) crates.push_back(MakeCrate({(i % 20) * 2.0f, 1.0f, (i / 20) * 2.0f}));
  engine.RunFor(2.0);
  for (GameObject* c : crates) ASSERT_NEAR(c->transform().position().y, 0.5f, 0.05f) << c->name();
}

// A body with nothing solid (only a trigger, or no collider yet) still falls, and can be hidden,
// shown and destroyed; a solid collider added later makes it land.
TEST_F(PhysicsTest, ABodyWithoutSolidCollidersFallsAndGoesQuietly) {
  MakeGround();
  GameObject* ghost = GameObject::Create("Ghost");
  ghost->transform().localPosition = {0, 5, 0};
  ghost->AddComponent<Rigidbody>();
  GameObject* probe = GameObject::Create("Probe");
  probe->transform().localPosition = {3, 5, 0};
  probe->AddComponent<Rigidbody>();
  AddShape<SphereCollider>(probe, true);
  engine.RunFor(0.5);
  EXPECT_LT(ghost->transform().position().y, 4.0f);
  EXPECT_LT(probe->transform().position().y, 4.0f);
  ghost->SetActive(false);
  engine.RunFor(0.1);
  ghost->SetActive(true);
  AddShape<BoxCollider>(ghost, false);
  engine.RunFor(3.0);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
  engine.Destroy(ghost);
  engine.Destroy(probe);
  engine.RunFor(0.1);
}

// Moving the object by hand teleports its body; a kinematic body follows its object and stays put
// when nobody moves it, whatever hit it.
TEST_F(PhysicsTest, TransformMovesTeleportDynamicAndDriveKinematicBodies) {
  MakeGround();
  GameObject* crate = MakeCrate({0, 0.5f, 0});
  engine.RunFor(0.5);
  crate->transform().localPosition = {20, 0.5f, 0};
  engine.RunFor(0.5);
  EXPECT_NEAR(crate->transform().position().x, 20.0f, 0.01f);

  GameObject* lift = MakeCrate({0, 2, 5});
  auto* body = lift->GetComponent<Rigidbody>();
  body->SetKinematic(true);
  engine.RunFor(1.0);
  EXPECT_FLOAT_EQ(lift->transform().position().y, 2.0f);  // no gravity
  lift->transform().localPosition.y = 4.0f;
  engine.RunFor(0.1);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 10, 5}, {0, -1, 5}, hit));
  EXPECT_NEAR(hit.point.y, 4.5f, 0.01f);
  EXPECT_EQ(hit.rigidbody, body);
}

// Turning a moving body kinematic freezes it where it is.
TEST_F(PhysicsTest, KinematicFreezesAMovingCar) {
  MakeGround();
  CarController* car = MakeCar();
  car->axes.throttle = 1.0f;
  engine.RunFor(2.0);
  car->rigidbody()->SetKinematic(true);
  glm::vec3 at = car->transform().position();
  engine.RunFor(2.0);
  EXPECT_LT(glm::length(car->transform().position() - at), 0.001f);
}

// Hiding an object takes its collider out of the world: what rested on it falls.
TEST_F(PhysicsTest, HiddenSupportLetsABodyFall) {
  GameObject* shelf = GameObject::Create("Shelf");
  auto* box = shelf->AddComponent<BoxCollider>();
  box->size = {4, 0.2f, 4};
  box->Refresh();
  GameObject* crate = MakeCrate({0, 1, 0});
  engine.RunFor(1.0);
  EXPECT_NEAR(crate->transform().position().y, 0.6f, 0.05f);

  shelf->SetActive(false);
  engine.RunFor(1.0);
  EXPECT_LT(crate->transform().position().y, -2.0f);
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -100, 0}, hit, crate->GetComponent<Rigidbody>()));
}

// A force of m * g upwards cancels gravity for the step it is applied in.
TEST_F(PhysicsTest, AddForceActsForOneStep) {
  GameObject* crate = MakeCrate({0, 10, 0}, 5.0f);
  auto* body = crate->GetComponent<Rigidbody>();
  for (int i = 0; i < 25; ++i) {
    body->AddForce({0, 5.0f * 9.81f, 0});
    Steps(1);
  }
  EXPECT_NEAR(crate->transform().position().y, 10.0f, 0.001f);
  Steps(25);
  EXPECT_LT(crate->transform().position().y, 9.0f);
}

}  // namespace
}  // namespace cs::test
