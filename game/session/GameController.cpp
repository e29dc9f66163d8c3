/*
 * Turns on the one level object that matches the selected level number, counted from 1, so level 3
 * is levels[2], and keeps its Level component; the first instance to wake holds the static
 * Instance until it is destroyed.
 */
#include "game/session/GameController.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/session/Level.h"
#include "game/settings/Constants.h"
#include "game/settings/LevelChoice.h"

namespace game {

GameController* GameController::Instance = nullptr;

void GameController::Awake() {
  if (!Instance) Instance = this;
}

void GameController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameController::Start() {
  levelNo = LevelChoice::Selected();
  if (levelNo > static_cast<int>(levels.size()) || !levels[levelNo - 1]) return;
  cs::GameObject& level = *levels[levelNo - 1];
  level.SetActive(true);
  currentLevel = level.GetComponent<Level>();
}

void GameController::CarToEnable() {
  carIndex = cs::PlayerPrefs::GetInt(Constants::selectedVehiclePref, 1);
}

}  // namespace game
