#include "game/scenes/StartScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace cs;

void BuildStartScene() {
  auto* canvas = GameObject::Create("SplashCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  auto* title = GameObject::Create("Title", canvas);
  auto* rt = title->AddComponent<RectTransform>();
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->sizeDelta = {0.0f, 0.0f};
  auto* text = title->AddComponent<Text>();
  text->text = "Curbside";
  text->fontSize = 96;
  text->alignment = TextAnchor::MiddleCenter;
}
