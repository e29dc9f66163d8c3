#include "game/flow/ScreenFaderSB.h"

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

void ScreenFaderSB::FadeIn() {
  IsFadeIn = true;
  auto* image = FaderImage.get();
  if (!image) return;
  image->color.a += Step();
  if (image->color.a >= 1.0f) IsFadeIn = false;
}

void ScreenFaderSB::FadeOut() {
  IsFadeOut = true;
  auto* image = FaderImage.get();
  if (!image) return;
  image->color.a -= Step();
  if (image->color.a <= 0.0f) IsFadeOut = false;
}

void ScreenFaderSB::Update() {
  if (IsFadeIn) FadeIn();
  if (IsFadeOut) FadeOut();
}

}  // namespace game
