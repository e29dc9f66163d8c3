// A layout with no room for an element hides it, and shows it again in the layouts that have room;
// an element no layout hides keeps whatever the game showed or hid.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay_ui/CanvasFit.h"

namespace game::test {
namespace {

TEST(CanvasFitTest, ShowsAnElementOnlyInTheLayoutsThatDoNotHideIt) {
  cs::Engine engine;
  cs::Canvas::SetScreenSize(1280, 720);
  auto* root = cs::GameObject::Create("Canvas");
  root->AddComponent<cs::Canvas>();
  root->AddComponent<cs::RectTransform>();
  auto* fit = root->AddComponent<CanvasFit>();
  fit->portraitWidth = fit->phoneHeight = 520.0f;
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
  cs::Canvas::SetScreenSize(1280, 720);
}

}  // namespace
}  // namespace game::test
