// Each place brings its own light and air when its level is switched on.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "game/content/GameContent.h"
#include "game/scenery/Snowfall.h"
#include "game/vehicle/Headlights.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

class LevelLookTest : public SessionFixture {};

TEST_F(LevelLookTest, NightLightsTheLampsAndHeadlightsSnowFallsAndDaylightPutsThemOut) {
  struct Case {
    int level;
    bool night, snow;
  };
  for (const Case& c : {Case{8, true, false}, Case{9, false, true}, Case{1, false, false}}) {
    Open(c.level);
    RunToStart();
    // Levels are numbered from 1 but stored from 0, so level 8 reads levels[7].
    const LookData& look = GameContent::Current()->levels[static_cast<std::size_t>(c.level - 1)].look;
    // The content must agree with the case table before the scene is compared with it. Otherwise a
    // changed level file would look like a fault in the lighting.
    ASSERT_EQ(look.night, c.night) << "level " << c.level;
    ASSERT_EQ(look.snow, c.snow) << "level " << c.level;
    const cs::RenderSettings& air = cs::RenderSettings::Of(engine);
    EXPECT_EQ(air.skyTop, look.skyTop) << "level " << c.level;
    EXPECT_EQ(air.fogDensity, look.fogDensity) << "level " << c.level;
    cs::Light* sun = cs::Light::Sun(engine);
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->shadows, look.shadows) << "level " << c.level;
    EXPECT_EQ(sun->intensity, look.sunIntensity) << "level " << c.level;

    auto* headlights = car().GetComponent<Headlights>();
    ASSERT_TRUE(headlights);
    EXPECT_EQ(headlights->on(), c.night) << "level " << c.level;
    int beams = 0, lamps = 0;
    // A point light with a cone angle above zero counts as a headlight beam, and one without
    // counts as a street lamp. Night expects exactly one beam but any number of lamps above zero.
    for (cs::PointLight* l : cs::PointLight::Enabled()) (l->coneDegrees > 0.0f ? beams : lamps)++;
    EXPECT_EQ(beams, c.night ? 1 : 0) << "level " << c.level;
    EXPECT_EQ(lamps > 0, c.night) << "level " << c.level << ": lamps lit";

    auto* snow = engine.FindObjectOfType<Snowfall>();
    EXPECT_EQ(snow != nullptr, c.snow) << "level " << c.level;
    if (snow) {
      // The flakes fall, and keep falling round the camera however far the car goes.
      cs::GameObject* flake = snow->gameObject().children().front().get();
      float y = flake->transform().position().y;
      engine.RunFor(0.25);
      float fell = y - flake->transform().position().y;
      // A flake either sinks a little or is put back at the top within the quarter second. Going
      // from height 1 to height 9, say, gives a fall of -8, which passes as a wrap, while a flake
      // that hangs still gives 0 and fails.
      EXPECT_TRUE(fell > 0.2f || fell < -5.0f) << "a flake fell by " << fell;
      // The jump leaves the old flakes far behind, so the checks below hold only if the snow moves
      // along with the camera. The half second gives both time to catch up.
      car().transform().SetPosition(car().transform().position() + glm::vec3(0, 0, 30));
      engine.RunFor(0.5);
      glm::vec3 eye = cs::Camera::Active(engine)->transform().position();
      glm::vec3 p = flake->transform().position();
      EXPECT_LE(std::abs(p.x - eye.x), Snowfall::kReach + 0.5f);
      EXPECT_LE(std::abs(p.z - eye.z), Snowfall::kReach + 0.5f);
    }
  }
}

}  // namespace
}  // namespace game::test
