#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace cs {
class Image;
class MeshRenderer;
}  // namespace cs

namespace game {

// A parking bay: judges whether all four wheels stand inside it, tints its surface by state,
// fills a timer while the car stays parked, and then opens the level-clear panel.
class Parking : public cs::Component {
 public:
  static constexpr float kFillPerStay = 0.003f;
  static constexpr float kLevelClearDelay = 2.5f;

  std::vector<cs::Material> mat;  // 0 empty, 1 partly in, 2 all four in (filling), 3 parked
  cs::Ref<cs::MeshRenderer> rend;
  cs::Ref<cs::Image> timerImg;              // filled; its parent is the timer display
  cs::Ref<cs::GameObject> levelClearPanel;  // the interface's, set by the scene builder
  bool AllWheelsOnParkingPlane = false;
  bool Wheel_FL = false;
  bool Wheel_FR = false;
  bool Wheel_BL = false;
  bool Wheel_BR = false;
  bool oncePlay = false;
  bool OnceCall = false;

  void Start() override;
  void OnTriggerEnter(cs::Collider& other) override;
  void OnTriggerStay(cs::Collider& other) override;
  void OnTriggerExit(cs::Collider& other) override;

 private:
  bool* WheelFlag(const std::string& tag);
  void ShowMaterial(int index);
  void ShowTimer(bool shown);
  void Parked();
  void LevelClear();
};

}  // namespace game
