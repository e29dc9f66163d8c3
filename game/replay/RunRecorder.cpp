#include "game/replay/RunRecorder.h"

#include <cmath>

#include "engine/physics/CarController.h"
#include "game/common/MissionRun.h"
#include "game/content/GameContent.h"
#include "game/replay/LevelShow.h"
#include "game/replay/ReplayStore.h"
#include "game/session/GameManager.h"
#include "game/session/Level.h"
#include "game/vehicle/PlayerController.h"

namespace game {

void RunRecorder::Start() {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->ModeName != GameMode::Normal || !gm->playerController || !gm->currlevel) return;
  // A mission's clock is its difficulty's, so its park is no best of the main list.
  if (MissionRun::current) return;
  auto* car = gm->playerController->GetComponent<cs::CarController>();
  if (!car) return;
  car_ = car;
  run_.level = gm->levelNo;
  run_.car = gm->setup.CarIndex;
  if (const GameContent* content = GameContent::Current()) run_.contentHash = content->contentHash;
  limit_ = gm->currlevel->time;
  car->observer = this;
}

void RunRecorder::OnDestroy() {
  if (auto* car = car_.get(); car && car->observer == this) car->observer = nullptr;
}

void RunRecorder::Stepped(const cs::DrivingAxes& axes) {
  GameManager* gm = GameManager::instance;
  if (finished_ || !gm) return;
  // The bay took the car on the step before this one: its pose is where that step left it.
  if (gm->isGameComplete) {
    Finish();
    return;
  }
  if (gm->isGameOver) spoiled_ = true;
  if (!raceStarted_ && gm->isGameStarted) {
    raceStarted_ = true;
    run_.raceStartStep = static_cast<std::uint32_t>(run_.steps.size());
  }
  if (run_.steps.size() >= Replay::kMaxSteps) spoiled_ = true;
  if (!spoiled_) run_.steps.push_back(axes);
}

void RunRecorder::Finish() {
  finished_ = true;
  // Ends the failure streak even when the run itself is not kept.
  LevelShow::NoteCompletion();
  const cs::Transform& t = car_->transform();
  run_.finalPosition = t.position();
  glm::vec3 f = t.forward();
  run_.finalHeading = glm::degrees(std::atan2(f.x, f.z));
  run_.timeLeft = Replay::TimeLeft(limit_, run_.raceStartStep, run_.steps.size());
  if (!spoiled_ && raceStarted_) ReplayStore::SaveIfBest(run_);
}

}  // namespace game
