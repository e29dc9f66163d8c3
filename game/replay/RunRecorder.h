#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/DrivingSource.h"
#include "game/replay/Replay.h"

namespace cs {
class CarController;
}

namespace game {

// Records a level's run as the axes the car acts on at every fixed step, from the scene's first
// step, and keeps it as the level's best park when the bay takes the car with more time left
// than the saved best. A run that failed and was continued is not a clean park and is not kept.
class RunRecorder : public cs::Component, public cs::DrivingObserver {
 public:
  const Replay& run() const { return run_; }
  bool finished() const { return finished_; }

  void Start() override;
  void OnDestroy() override;

  void Stepped(const cs::DrivingAxes& axes) override;

 private:
  void Finish();

  cs::Ref<cs::CarController> car_;
  Replay run_;
  float limit_ = 0.0f;
  bool raceStarted_ = false;
  bool spoiled_ = false;
  bool finished_ = false;
};

}  // namespace game
