#include "game/flow/ScreenFaderSB.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

ScreenFaderSB* ScreenFaderSB::SF_Instance = nullptr;

void ScreenFaderSB::Start() {
  SF_Instance = this;
}

void ScreenFaderSB::OnDestroy() {
  if (SF_Instance == this) SF_Instance = nullptr;
}

float ScreenFaderSB::Step() const {
  return 0.01f + speed * cs::Time::deltaTime();
}

// A fade stops on its end value, so no frame length can leave it short or past it; the fade
// started last takes over from one still running, or the two would hold each other halfway.
void ScreenFaderSB::FadeIn() {
  IsFadeIn = true;
  IsFadeOut = false;
  auto* image = FaderImage.get();
  if (!image) return;
  image->color.a = std::min(1.0f, image->color.a + Step());
  if (image->color.a >= 1.0f) IsFadeIn = false;
}

void ScreenFaderSB::FadeOut() {
  IsFadeOut = true;
  IsFadeIn = false;
  auto* image = FaderImage.get();
  if (!image) return;
  image->color.a = std::max(0.0f, image->color.a - Step());
  if (image->color.a <= 0.0f) IsFadeOut = false;
}

void ScreenFaderSB::Update() {
  if (IsFadeIn) FadeIn();
  if (IsFadeOut) FadeOut();
}

}  // namespace game
