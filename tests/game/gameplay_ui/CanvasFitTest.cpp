// A layout with no room for an element hides it, and shows it again in the layouts that have room;
// an element no layout hides keeps whatever the game showed or hid. One that keeps clear of the
// banners goes where each layout puts it as the phone turns.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/common/BannerClearance.h"
#include "game/gameplay_ui/CanvasFit.h"

namespace game::test {
namespace {

// A canvas laid out anew upright and on a phone on its side, in a window of the desktop's shape.
class CanvasFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cs::Canvas::SetScreenSize(1280, 720);
    root = cs::GameObject::Create("Canvas");
    root->AddComponent<cs::Canvas>();
    root->AddComponent<cs::RectTransform>();
    fit = root->AddComponent<CanvasFit>();
    fit->portraitWidth = fit->phoneHeight = 520.0f;
  }
  void TearDown() override { cs::Canvas::SetScreenSize(1280, 720); }

  cs::Engine engine;
  cs::GameObject* root = nullptr;
  CanvasFit* fit = nullptr;
};

TEST_F(CanvasFitTest, ShowsAnElementOnlyInTheLayoutsThatDoNotHideIt) {
  auto* phoneOnly = cs::RectTransform::Create("PhoneOnly", root);
  auto* hiddenByGame = cs::RectTransform::Create("HiddenByGame", root);
  hiddenByGame->gameObject().SetActive(false);
  CanvasFit::Placement none, moved;
  none.hidden = true;
  moved.position = {10.0f, 20.0f};
  fit->Place(CanvasFit::Layout::Landscape, phoneOnly, none);
  fit->Place(CanvasFit::Layout::Portrait, phoneOnly, none);
  fit->Place(CanvasFit::Layout::Phone, phoneOnly, moved);
  fit->Place(CanvasFit::Layout::Portrait, hiddenByGame, moved);

  struct Case {
    int width, height;
    bool phoneOnlyShown;
  };
  for (const Case& c : {Case{1280, 720, false}, Case{844, 390, true}, Case{390, 844, false},
                        Case{844, 390, true}, Case{1280, 720, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    cs::Canvas::SetScreenSize(c.width, c.height);
    engine.Step();
    EXPECT_EQ(phoneOnly->gameObject().activeSelf(), c.phoneOnlyShown);
    EXPECT_FALSE(hiddenByGame->gameObject().activeSelf());
  }
}

TEST_F(CanvasFitTest, AnElementClearOfTheBannersFollowsItsLayoutWhenThePhoneTurns) {
  auto* title = cs::RectTransform::Create("Title", root);
  title->anchoredPosition = {0.0f, -60.0f};
  title->gameObject().AddComponent<BannerClearance>();
  CanvasFit::Placement upright;
  upright.position = {0.0f, -180.0f};
  fit->Place(CanvasFit::Layout::Portrait, title, upright);
  engine.Step();
  for (glm::ivec2 window : {glm::ivec2(390, 844), glm::ivec2(1280, 720), glm::ivec2(390, 844)}) {
    cs::Canvas::SetScreenSize(window.x, window.y);
    engine.Step();
    engine.Step();
    EXPECT_EQ(title->anchoredPosition.y, window.x < window.y ? -180.0f : -60.0f)
        << window.x << "x" << window.y;
  }
}

}  // namespace
}  // namespace game::test
