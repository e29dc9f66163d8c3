#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace game {

// The cut-scene before the first game of a menu visit: camera shots, a customer who calls and
// walks off, a taxi swap and the end point, joined by fades. A skip button ends it at any moment.
// (The name is the cut-scene's, kept from the scene it was made for.)
class Task_1 : public cs::Component {
 public:
  cs::Ref<cs::GameObject> Animation_Panel;
  cs::Ref<cs::GameObject> SkipBtn;
  cs::Ref<cs::GameObject> GamePlay_Panel;
  cs::Ref<cs::GameObject> Camera_Start, Camera2, Camera3, cameralast;
  cs::Ref<cs::GameObject> customer;
  cs::Ref<cs::GameObject> Taxi1, Taxi2;
  cs::Ref<cs::GameObject> Femeale_EndPoint;
  // The cut-scene's cast on the road (customer, taxis, end point), cleared off it for the run.
  cs::Ref<cs::GameObject> props;
  bool Movementchk = false;
  // The cut-scene is over, skipped or not played this visit: the race may count down.
  cs::Signal<> finished;

  void Start() override;
  void Update() override;

  void Skip_Button();
  void Scene1_Show();

 private:
  // The cut-scene gives the screen back to the race.
  void Finish();
  void ClearTheRoad();
  cs::Routine PlayCutScene();
  // From the moment the customer starts walking, alongside the rest of the cut-scene.
  cs::Routine CustomerWalksOff();
};

}  // namespace game
