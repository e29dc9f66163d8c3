// The fare's cut-scene is shot round each level's start, whose streets differ: every shot must
// stand in the open and see what it is there to show, whatever houses and walls are near.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

class IntroBuilderTest : public SessionFixture {
 protected:
  glm::vec3 At(const std::string& path) {
    cs::GameObject* o = engine.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform().position() : glm::vec3(0.0f);
  }
};

// A segment is clear when the physics world finds nothing solid along it either way: a ray
// that starts inside a box does not hit that box, the ray back from the target does.
bool Clear(glm::vec3 from, glm::vec3 to) {
  cs::RaycastHit hit;
  const cs::PhysicsWorld* world = cs::PhysicsWorld::Current();
  return world && !world->Raycast(from, to, hit) && !world->Raycast(to, from, hit);
}

TEST_F(IntroBuilderTest, EveryShotOfEveryLevelSeesWhatItShows) {
  for (int level = 1; level <= 10; ++level) {
    Open(level);
    glm::vec3 customer = At("IntroProps/customer") + glm::vec3(0.0f, 1.5f, 0.0f);
    glm::vec3 taxi = At("IntroProps/Taxi1") + glm::vec3(0.0f, 1.0f, 0.0f);
    struct Shot {
      const char* name;
      glm::vec3 subject;
    };
    for (const Shot& shot : {Shot{"Camera2", customer}, Shot{"Camera3", customer}, Shot{"cameralast", taxi},
                             Shot{"Camera_Start", taxi}}) {
      glm::vec3 eye = At(std::string("IntroShots/") + shot.name);
      EXPECT_TRUE(Clear(eye, shot.subject))
          << "level " << level << ": " << shot.name << " at " << eye.x << "," << eye.y << "," << eye.z;
    }
  }
}

}  // namespace
}  // namespace game::test
