/*
 * Counts the car in by its wheels: trigger events set or clear one flag per wheel tag, and the
 * fixed step reads the four flags together. While all are set the step fills the timer, and a full
 * timer leads to the parked signal through Parked.
 */
#include "game/bay/Parking.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/common/UiRefs.h"

namespace game {
namespace {
constexpr glm::vec4 kTimerGreen{0.2f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kTimerBlue{0.2f, 0.5f, 0.95f, 1.0f};
}  // namespace

// Once a fixed step, from the wheels the trigger events have reported so far, whatever else
// overlaps the bay and in whatever order the colliders were told.
void Parking::FixedUpdate() {
  if (!(Wheel_FL && Wheel_FR && Wheel_BL && Wheel_BR)) return;
  ShowMaterial(2);
  ShowTimer(true);
  cs::Image* img = timerImg.get();
  if (!img) return;
  img->SetFillAmount(img->fillAmount() + kFillPerStep);
  // Steps of 0.012 do not land on 1 exactly (84 of them make 1.008), so this test relies on
  // SetFillAmount capping the amount.
  if (img->fillAmount() == 1.0f) {
    ShowMaterial(3);
    img->color = kTimerGreen;
    Parked();
  }
}

bool* Parking::WheelFlag(const std::string& tag) {
  if (tag == "Wheel_FL") return &Wheel_FL;
  if (tag == "Wheel_FR") return &Wheel_FR;
  if (tag == "Wheel_BL") return &Wheel_BL;
  if (tag == "Wheel_BR") return &Wheel_BR;
  return nullptr;
}

void Parking::ShowMaterial(int index) {
  if (auto* r = rend.get(); r && index < static_cast<int>(mat.size())) r->material = mat[index];
  if (auto* mark = stateMark.get()) mark->text = kStateMarks[index];
}

void Parking::ShowTimer(bool shown) {
  if (auto* img = timerImg.get()) {
    if (cs::GameObject* display = img->gameObject().parent()) display->SetActive(shown);
    img->SetEnabled(shown);
  }
}

void Parking::OnTriggerEnter(cs::Collider& other) {
  if (bool* wheel = WheelFlag(other.gameObject().tag())) {
    ShowMaterial(1);
    *wheel = true;
  }
}

void Parking::Parked() {
  // A full timer calls this on every step, so a refused park is asked about again until it is
  // taken; after that oncePlay blocks repeats.
  if (oncePlay || (takesPark && !takesPark())) return;
  oncePlay = true;
  parked.Invoke();
}

void Parking::OnTriggerExit(cs::Collider& other) {
  if (bool* wheel = WheelFlag(other.gameObject().tag())) {
    ShowMaterial(1);
    *wheel = false;
    wheelLeft.Invoke();
  }
  // With some wheels still in, the timer keeps its fill and resumes from there; it empties once
  // the last one leaves.
  if (Wheel_FL || Wheel_FR || Wheel_BL || Wheel_BR) return;
  ShowMaterial(0);
  if (auto* img = timerImg.get()) {
    img->SetFillAmount(0.0f);
    img->color = kTimerBlue;
  }
  ShowTimer(false);
}

}  // namespace game
