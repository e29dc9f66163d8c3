/*
 * Toggles the frame overlay on and off in a bare engine with no window, and finds its objects by
 * path the way any scene object is found. The text is set before the scene loads, so reading it
 * afterwards shows that the panel itself survived.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/render/FrameOverlay.h"

namespace cs {
namespace {

// F3's panel: shown over every canvas, kept through a scene change, gone when toggled off.
TEST(FrameOverlay, TogglesAPanelAboveEveryCanvasThatOutlivesSceneChanges) {
  Engine engine;
  engine.RegisterScene({"A", [] {}, nullptr});
  FrameOverlay overlay;
  overlay.Toggle();
  ASSERT_TRUE(overlay.shown());
  overlay.SetText("60 fps");
  engine.LoadScene("A");
  engine.Step();
  GameObject* root = engine.FindPath(FrameOverlay::kName);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(engine.FindPath(std::string(FrameOverlay::kName) + "/Panel/Text")->GetComponent<Text>()->text,
            "60 fps");
  std::vector<Canvas*> canvases = Canvas::ActiveCanvasesInDrawOrder();
  ASSERT_FALSE(canvases.empty());
  // Canvases are listed in draw order, so the last one is painted on top.
  EXPECT_EQ(&canvases.back()->gameObject(), root);
  overlay.Toggle();
  engine.Step();
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(engine.FindPath(FrameOverlay::kName), nullptr);
}

}  // namespace
}  // namespace cs
