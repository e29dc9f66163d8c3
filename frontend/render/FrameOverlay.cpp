/*
 * Builds the statistics panel from engine objects on demand and destroys it again. Toggle keeps
 * the root and the label in refs; the root tells whether the panel is shown, and SetText writes
 * through the label.
 */
#include "frontend/render/FrameOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cs {

FrameOverlay::~FrameOverlay() {
  if (auto* root = root_.get()) Engine::Current().Destroy(root);
}

void FrameOverlay::Toggle() {
  Engine& engine = Engine::Current();
  if (GameObject* root = root_.get()) {
    engine.Destroy(root);
    root_ = nullptr;
    return;
  }
  GameObject* root = GameObject::Create(kName);
  engine.DontDestroyOnLoad(root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 1 << 20;  // above every screen and ad of the game
  RectTransform* panel = RectTransform::Create("Panel", root);
  // Anchors and pivot share the top-left corner, so the offset puts the panel 8 units in from both
  // edges.
  panel->anchorMin = panel->anchorMax = panel->pivot = {0.0f, 1.0f};
  panel->anchoredPosition = {8.0f, -8.0f};
  panel->sizeDelta = {300.0f, 82.0f};
  Image* back = panel->gameObject().AddComponent<Image>();
  back->color = {0.0f, 0.0f, 0.0f, 0.6f};
  back->cornerRadius = 6.0f;
  back->raycastTarget = false;
  RectTransform* line = RectTransform::Create("Text", &panel->gameObject());
  line->Stretch();
  // Leaves a margin inside the panel: 300 by 82 becomes 284 by 74 for the text.
  line->sizeDelta = {-16.0f, -8.0f};
  Text* label = line->gameObject().AddComponent<Text>();
  label->fontSize = 18;
  label->wrap = false;
  label->alignment = TextAnchor::UpperLeft;
  label->raycastTarget = false;
  root_ = root;
  label_ = label;
}

void FrameOverlay::SetText(const std::string& text) {
  // Without a label, as before the first Toggle, the text is dropped.
  if (Text* label = label_.get()) label->text = text;
}

}  // namespace cs
