#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Camera;
class MeshRenderer;
}  // namespace cs

namespace game {

// Turns the guide arrow towards the next waypoint; driving through a waypoint's marker moves on.
// The arrow turns flat, about the vertical only, and steps aside for `keepClearOf` (the bay):
// where the two would meet on screen the arrow rises over the bay, and where rising is not enough
// it is not drawn, so it never hides the bay.
// Its plate (the child "Face") lifts its nose and rolls about the way it points to face the
// camera: the chase camera sits a little above the arrow, so a level plate is seen edge-on.
class ArrowPointer : public cs::Component {
 public:
  std::vector<cs::Ref<cs::GameObject>> ArrowtargetList;
  int localCounter = 0;
  cs::Ref<cs::GameObject> arrowPointer;  // the object tagged "Arrow", found at start
  cs::Ref<cs::GameObject> keepClearOf;
  static constexpr float kClearance = 16.0f;  // window pixels kept between the arrow and the bay
  static constexpr float kNearBay = 6.0f;     // metres from the bay's centre where the arrow goes
  static constexpr float kRise = 35.0f;       // degrees the plate's nose is lifted
  static constexpr float kMaxLift = 1.2f;     // metres the plate may rise to clear the bay

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(cs::Collider& other) override;

  bool arrowShown() const { return shown_; }

 private:
  void ShowArrow(bool shown);
  void FaceCamera(cs::GameObject& arrow) const;

  // The renderers of the arrow and of the bay, gathered once for each of them (their parts stay).
  struct Parts {
    cs::Ref<cs::GameObject> of;
    std::vector<cs::Ref<cs::MeshRenderer>> renderers;
    const std::vector<cs::Ref<cs::MeshRenderer>>& For(cs::GameObject& root);
  };

  cs::Ref<cs::Camera> camera_;
  Parts arrowParts_, bayParts_;
  bool shown_ = true;
};

}  // namespace game
