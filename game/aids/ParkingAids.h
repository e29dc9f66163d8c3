#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/aids/SensorGeometry.h"

namespace cs {
class AudioSource;
class BoxCollider;
class CarController;
class Image;
class Text;
}  // namespace cs

namespace game {

// The parking aids of a level run: guide lines on the ground that show where the wheels will go
// at the current steering angle (ahead in forward gear, behind in reverse) once the car is near
// the bay, and front and rear distance sensors with a HUD bar each and a beep that quickens as
// the gap closes and holds under kContinuous; the sensor card flashes with each beep and stays lit
// under the tone, heard or not, for a player who cannot hear it. They read the car and the level;
// they never act on the physics. On or off by a saved setting (ParkingAidsSetting).
class ParkingAids : public cs::Component {
 public:
  static constexpr float kLinesNearBay = 15.0f;  // m from the bay's centre
  static constexpr float kContinuous = 0.3f;     // m: the beep becomes one tone
  static constexpr float kSlowestBeep = 0.8f;    // s between beeps at the sensors' range
  static constexpr float kFastestBeep = 0.1f;    // s between beeps just above kContinuous
  static constexpr float kFlash = 0.06f;         // s the card is lit for one beep
  static constexpr glm::vec4 kCardColor{0.07f, 0.09f, 0.16f, 0.72f};
  static constexpr glm::vec4 kFlashColor{0.78f, 0.16f, 0.12f, 0.9f};

  // The dashes of the two guide lines, left line first, nearest dash first.
  std::vector<cs::Ref<cs::GameObject>> dashes;
  cs::Ref<cs::GameObject> sensorPanel;  // the HUD card holding both bars
  cs::Ref<cs::Image> sensorCard;        // its face, which flashes
  cs::Ref<cs::Image> frontBar, rearBar;
  cs::Ref<cs::AudioSource> beeper;
  cs::ClipPtr beep, tone;
  cs::Ref<cs::Text> toggleLabel;  // the pause panel's switch: "PARKING AIDS: ON" or "OFF"

  const aids::Gaps& gaps() const { return gaps_; }
  bool linesShown() const { return linesShown_; }
  bool flashing() const { return flashing_; }
  // Seconds between beeps for a gap; 0 for the continuous tone, negative for silence.
  static float BeepInterval(std::optional<float> gap);

  void Start() override;
  void Update() override;
  // One frame's work: sensors, bars, sound and lines (Update calls it; the benchmark times it).
  void Refresh(float deltaTime);
  // The pause panel's switch: flips the aids and saves the choice for every level.
  void Toggle();
  bool on() const { return on_; }

 private:
  bool Wanted() const;
  void CollectObstacles(cs::GameObject& level);
  void HideAll();
  void ShowSensors(bool shown);
  void ShowLines(bool shown);
  void PlaceLines();
  void Sound(float deltaTime);
  void Flash(bool lit);

  cs::Ref<cs::CarController> car_;
  cs::Ref<cs::GameObject> bay_;
  bool on_ = false;
  aids::CarOutline outline_;
  std::vector<aids::ObstacleBox> obstacles_;
  std::vector<cs::Ref<cs::BoxCollider>> moving_;  // traffic: re-read every frame
  std::size_t fixedCount_ = 0;
  aids::Gaps gaps_;
  bool linesShown_ = false;
  bool sensorsShown_ = false;
  float sinceBeep_ = 0.0f;
  float flashLeft_ = 0.0f;
  bool flashing_ = false;
};

}  // namespace game
