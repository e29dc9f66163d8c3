/*
 * Picks the mode, car and level for a run from the saved choices or the current mission, switches
 * the level on and places the car. ReadChoices has to run before SetCarProperties, which relies on
 * the mode, car index and level component left in the members. In endless runs no level is looked
 * up, so the caller's start object gives the car its pose.
 */
#include "game/session/LevelSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ChaseCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/analytics/GameAnalytics.h"
#include "game/common/MissionRun.h"
#include "game/session/Level.h"
#include "game/settings/Constants.h"
#include "game/settings/LevelChoice.h"
#include "game/vehicle/ArrowPointer.h"
#include "game/vehicle/PlayerController.h"

namespace game {

using cs::PlayerPrefs;

namespace {
// A saved choice outside the scene's lists plays the nearest one there is, rather than nothing.
int Clamped(int value, int low, int high, const char* what) {
  if (value >= low && value <= high) return value;
  int clamped = value < low ? low : high;
  cs::Log::Warning(std::string("saved ") + what + " " + std::to_string(value) +
                   " is not in this scene; using " + std::to_string(clamped));
  return clamped;
}
}  // namespace

// The mode is read first because both steps after it depend on it.
void LevelSetup::ReadChoices() {
  ModeName = LevelChoice::Mode();
  CarEnable();
  if (ModeName == GameMode::Normal) CheckLevelToEnable();
}

// Endless runs take car 0 whatever is saved, and testingCar overrides the choice in both modes.
// With five cars a saved 7 becomes 4; an empty list skips the clamp, whose upper end would be -1.
void LevelSetup::CarEnable() {
  CarIndex = ModeName == GameMode::Normal ? PlayerPrefs::GetInt(Constants::selectedVehiclePref, 1) : 0;
  if (testingCar) CarIndex = carValue;
  if (!CarsList.empty()) CarIndex = Clamped(CarIndex, 0, static_cast<int>(CarsList.size()) - 1, "car");
}

int LevelSetup::ChosenLevel() {
  if (auto& mission = MissionRun::current) return mission->level;
  return LevelChoice::Selected();
}

void LevelSetup::CheckLevelToEnable() {
  levelNo = ChosenLevel();
  if (levelNo > static_cast<int>(LevelList.size())) return;  // a scene built without its levels
  int index = levelNo - 1;
  cs::GameObject* root = LevelList[index].get();
  if (!root) return;
  currlevel = root->GetComponent<Level>();
  // Building comes before SetActive, so a level that deferred its content is whole when it is
  // switched on.
  if (currlevel) currlevel->BuildContent();
  root->SetActive(true);
  if (currlevel) {
    coinsToReward = currlevel->coinReward;
    // With a time of 100, a clock share of 0.5 gives a limit of 50; without a mission the share is
    // 1.
    timeLimit = currlevel->time * (MissionRun::current ? MissionRun::current->ClockShare() : 1.0f);
  }
  if (auto* log = GameAnalytics::Instance) log->SetEvent("level_loading_" + std::to_string(levelNo));
}

void LevelSetup::SetCarProperties(const cs::GameObject* endlessStart) {
  if (CarsList.empty() || !CarsList[CarIndex]) return;
  cs::GameObject& car = *CarsList[CarIndex];
  playerController = car.GetComponent<PlayerController>();
  if (auto* c = cam.get()) c->SetTarget(&car);
  if (ModeName == GameMode::Normal) {
    if (currlevel && currlevel->vehiclePos) {
      car.transform().localPosition = currlevel->vehiclePos->transform().localPosition;
      car.transform().SetLocalEulerAngles(currlevel->vehiclePos->transform().localEulerAngles());
    }
  } else if (endlessStart) {
    car.transform().localPosition = endlessStart->transform().localPosition + glm::vec3(0, 5, 0);
    car.transform().SetLocalEulerAngles(endlessStart->transform().localEulerAngles());
  }
  // A hard mission gives no guide arrow.
  if (auto& mission = MissionRun::current; mission && !mission->Hints() && ModeName == GameMode::Normal) {
    if (auto* pointer = car.GetComponent<ArrowPointer>()) pointer->SetEnabled(false);
    if (auto* arrow = car.FindPath("Arrow")) arrow->SetActive(false);
  }
  car.SetActive(true);
  // Called last, once the car has its start pose, so the camera lines up with that and not with
  // the old position.
  if (auto* c = cam.get()) c->Snap();
}

}  // namespace game
