#include "game/scenes/GameplayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ChaseCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/bay/Parking.h"
#include "game/bot/AutoPilot.h"
#include "game/content/GameContent.h"
#include "game/flow/Task_1.h"
#include "game/gameplay_ui/MissionProgress.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/replay/LevelShow.h"
#include "game/replay/RunRecorder.h"
#include "game/scenes/AidsBuilder.h"
#include "game/scenes/CarBuilder.h"
#include "game/scenes/GameplayInterface.h"
#include "game/scenes/IntroBuilder.h"
#include "game/scenes/LevelBuilder.h"
#include "game/scenes/ShowInterface.h"
#include "game/scenes/TrackBuilder.h"
#include "game/session/GameManager.h"
#include "game/settings/LevelChoice.h"

namespace game {

void BuildGameplayScene() {
  const GameContent* content = GameContent::Current();
  if (!content) {
    cs::Log::Error("GamePlay: no game content installed");
    return;
  }

  cs::GameObject* sun = cs::GameObject::Create("Sun");
  sun->AddComponent<cs::Light>();
  sun->transform().SetEulerAngles({52.0f, -35.0f, 0.0f});
  cs::GameObject::Create("Sky")->AddComponent<cs::RenderSettings>();

  cs::GameObject* camera = cs::GameObject::Create("cam");
  camera->AddComponent<cs::Camera>();
  auto* chase = camera->AddComponent<cs::ChaseCamera>();

  cs::GameObject* levels = cs::GameObject::Create("LevelList");
  cs::GameObject* cars = cs::GameObject::Create("CarsList");
  UIManager* ui = BuildGameplayInterface();

  auto* gm = cs::GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->cam = chase;
  ui->ListenTo(*gm);
  MissionProgress::Follow(*gm);
  // The level about to be played (as the session will choose it) is built in full; the others
  // wait as shells until one is switched on.
  int level = std::clamp(LevelSetup::ChosenLevel(), 1, static_cast<int>(content->levels.size()));
  int played = LevelChoice::Mode() == GameMode::Normal ? level : 0;
  cs::Ref<GameManager> session = gm;
  auto wire = [session](cs::GameObject& root) {
    std::vector<Parking*> bays;
    root.GetComponentsInChildren<Parking>(bays, true);
    if (GameManager* live = session.get())
      for (Parking* bay : bays) live->WatchBay(*bay);
  };
  for (std::size_t i = 0; i < content->levels.size(); ++i) {
    int number = static_cast<int>(i + 1);
    const LevelData& data = content->levels[i];
    gm->LevelList.push_back(number == played ? BuildLevel(levels, number, data, wire)
                                             : BuildLevelShell(levels, number, data, wire));
  }
  for (const CarData& car : content->cars) gm->CarsList.push_back(BuildCar(cars, car));
  BuildTracks(*gm, content->tracks);

  cs::GameObject::Create("AutoPilot")->AddComponent<AutoPilot>();
  BuildParkingAids(ui->gameObject());
  // A show plays the level to the player; a run of their own is recorded for its replay.
  if (auto kind = LevelShow::TakePending()) {
    auto* show = cs::GameObject::Create("LevelShow")->AddComponent<LevelShow>();
    show->kind = *kind;
    AttachShowBanner(*show, ui->gameObject());
  } else {
    cs::GameObject::Create("RunRecorder")->AddComponent<RunRecorder>();
  }

  // The cut-scene, a taxi fare, is shot round the start of the level about to be played and the
  // countdown follows it; an endless run has no fare and counts down at once.
  if (played) {
    const LevelData& level = content->levels[static_cast<std::size_t>(played - 1)];
    Task_1* intro = BuildIntro(&ui->gameObject(), camera, level.start, level);
    gm->waitsForIntro = true;
    intro->finished.AddListener([session] {
      if (GameManager* live = session.get()) live->IntroEnded();
    });
  }
}

}  // namespace game
