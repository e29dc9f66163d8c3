#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cs::test {

// An engine with an event system and one canvas at the reference size, where window pixels and
// canvas units differ only in the direction of y.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas::SetScreenSize(1280, 720);
    events = &engine.AddSystem<EventSystem>();
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override { Canvas::SetScreenSize(1280, 720); }

  // An image element of the given canvas rectangle (lower-left corner and size).
  Image* AddImage(const std::string& name, Rect r, GameObject* parent = nullptr) {
    auto* rt = RectTransform::Create(name, parent ? parent : canvasObject);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = r.min();
    rt->sizeDelta = r.size();
    if (parent) rt->anchoredPosition -= parent->GetComponent<RectTransform>()->rect().min();
    return rt->gameObject().AddComponent<Image>();
  }
  Button* AddButton(const std::string& name, Rect r, int& clicks, GameObject* parent = nullptr) {
    auto* b = AddImage(name, r, parent)->gameObject().AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  // Window pixels of a canvas point on the reference-size window.
  static glm::vec2 Px(float x, float y) { return {x, 720.0f - y}; }
  void Tap(glm::vec2 canvasPoint, int pointer = EventSystem::kMousePointer) {
    events->PointerDown(Px(canvasPoint.x, canvasPoint.y), pointer);
    events->PointerUp(Px(canvasPoint.x, canvasPoint.y), pointer);
  }

  Engine engine;
  EventSystem* events = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace cs::test
