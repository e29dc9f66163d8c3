#include "game/gameplay_ui/Speedometer.h"

#include <cmath>
#include <string>

#include "engine/physics/CarController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/vehicle/PlayerController.h"

namespace game {
namespace {
constexpr glm::vec4 kForward{0.2f, 0.5f, 0.92f, 1.0f};
constexpr glm::vec4 kReverse{0.88f, 0.24f, 0.24f, 1.0f};
}  // namespace

void Speedometer::Update() {
  GameManager* gm = GameManager::instance;
  PlayerController* player = gm ? gm->playerController.get() : nullptr;
  auto* car = player ? player->GetComponent<cs::CarController>() : nullptr;
  float kmh = car ? car->speed() : 0.0f;
  // The pedals' gear, or the car rolling back; standing still keeps what was shown.
  bool reversing = reversing_;
  if ((car && car->inReverse()) || kmh < -kGearSwitch)
    reversing = true;
  else if (kmh > kGearSwitch)
    reversing = false;
  Show(static_cast<int>(std::lround(std::abs(kmh))), reversing);
}

void Speedometer::Show(int kmh, bool reversing) {
  // Labels change only when what they say does, so a steady speed costs no text layout.
  if (kmh != shownKmh_)
    if (auto* t = speedText.get()) t->text = std::to_string(kmh);
  if (reversing != reversing_ || !shown_) {
    if (auto* t = gearText.get()) t->text = reversing ? "R" : "D";
    if (auto* b = gearBadge.get()) b->color = reversing ? kReverse : kForward;
  }
  shownKmh_ = kmh;
  reversing_ = reversing;
  shown_ = true;
}

}  // namespace game
