#include <gtest/gtest.h>

#include "engine/physics/ChaseCamera.h"
#include "game/bay/Parking.h"
#include "game/content/GameContent.h"
#include "game/scenes/CarBuilder.h"
#include "game/scenes/LevelBuilder.h"
#include "game/session/Level.h"
#include "game/settings/Constants.h"
#include "tests/game/session/SessionFixture.h"

namespace game::test {
namespace {

// A gameplay scene of a session, its levels, its cars and the bot: no interface, no cut-scene.
void BuildBareRace() {
  const GameContent* content = GameContent::Current();
  auto* chase = cs::GameObject::Create("cam")->AddComponent<cs::ChaseCamera>();
  auto* gm = cs::GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->cam = chase;
  cs::Ref<GameManager> session = gm;
  auto wire = [session](cs::GameObject& root) {
    std::vector<Parking*> bays;
    root.GetComponentsInChildren<Parking>(bays, true);
    for (Parking* bay : bays) session->WatchBay(*bay);
  };
  cs::GameObject* levels = cs::GameObject::Create("LevelList");
  for (std::size_t i = 0; i < content->levels.size(); ++i)
    gm->LevelList.push_back(BuildLevel(levels, static_cast<int>(i + 1), content->levels[i], wire));
  cs::GameObject* cars = cs::GameObject::Create("CarsList");
  for (const CarData& car : content->cars) gm->CarsList.push_back(BuildCar(cars, car));
  cs::GameObject::Create("AutoPilot")->AddComponent<AutoPilot>();
}

using SessionWithoutInterface = SessionFixture;

// The race is the session's: with nothing to show it, the countdown still ends, the bot parks,
// the coins are paid and the next level opens.
TEST_F(SessionWithoutInterface, CountsDownParksPaysAndUnlocks) {
  engine.RegisterScene({"BareRace", BuildBareRace, {}});
  cs::PlayerPrefs::SetInt("Mode", 1);
  cs::PlayerPrefs::SetInt("SelectedLevel", 2);
  cs::PlayerPrefs::SetInt("CurrentLevel", 2);
  cs::PlayerPrefs::SetInt("SelectedVehicle_", 1);
  cs::PlayerPrefs::SetInt("CarRecommended", 0);  // the notice is the interface's; none here holds it
  SetAutoplay(true);
  engine.LoadScene("BareRace");
  engine.Step();
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(engine.FindObjectOfType<UIManager>());
  double opened = engine.clock().time;
  std::vector<std::string> shown;
  gm().events.countdownShown.AddListener([&](std::string label) { shown.push_back(label); });
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameStarted; }, 6.0));
  EXPECT_NEAR(engine.clock().time - opened, 4.6, 0.05);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO", ""}));
  int reward = gm().coinsToReward;
  ASSERT_GT(reward, 0);
  ASSERT_TRUE(engine.RunUntil([&] { return gm().isGameComplete || gm().isGameOver; }, gm().currlevel->time));
  EXPECT_TRUE(gm().isGameComplete);
  EXPECT_EQ(Constants::GetTotalCash(), reward);
  EXPECT_EQ(cs::PlayerPrefs::GetInt("CurrentLevel", 1), 3);
}

}  // namespace
}  // namespace game::test
