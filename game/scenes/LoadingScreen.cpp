/*
 * Puts the loading panel together in code, handing its bar filler and percent label to a Loading
 * component, which the prefab's factory then finds on the screen and gives the target scene.
 */
#include "game/scenes/LoadingScreen.h"

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/crosspromo/LoadingPromotion.h"
#include "game/flow/Loading.h"
#include "game/scenes/UiKit.h"

namespace game {
using namespace ui;

cs::GameObject* BuildLoadingScreen(cs::GameObject* parent) {
  cs::GameObject* screen = FullScreen("LoadingScreen", parent);
  Fill(screen, {0.05f, 0.07f, 0.13f, 1.0f}, 0.0f);
  Label("Title", screen, {kCenter, kCenter, {0, 120}, {900, 110}}, "CURBSIDE", 96, kYellow);
  Label("Caption", screen, {kCenter, kCenter, {0, 20}, {900, 50}}, "LOADING", 32, kSoft);
  auto* loading = screen->AddComponent<Loading>();
  loading->LoadingFiller =
      Bar("LoadingBar", screen, {kCenter, kCenter, {0, -70}, {720, 28}}, "LoadingFiller", kYellow);
  loading->LoadingPercentage =
      Label("LoadingPercentage", screen, {kCenter, kCenter, {0, -125}, {400, 50}}, "0 %", 30, kWhite);
  screen->AddComponent<LoadingPromotion>();
  // Upright, the title, caption and bar narrow to 500 units or less, the bar from 720 to 460; the
  // percent label, 400 wide, keeps its place.
  Relayout(screen, CanvasFit::Layout::Portrait,
           {
               {"Title", {kCenter, kCenter, {0, 120}, {500, 110}, 84}},
               {"Caption", {kCenter, kCenter, {0, 20}, {500, 50}}},
               {"LoadingBar", {kCenter, kCenter, {0, -70}, {460, 28}}},
           });
  return screen;
}

LoadingPrefab LoadingScreenPrefab() {
  return [](cs::GameObject* parent, const SceneTarget& scene) {
    cs::GameObject* screen = BuildLoadingScreen(parent);
    auto* loading = screen->GetComponent<Loading>();
    // The generic lambda picks the LoadScene overload for whichever kind of target the variant
    // holds, so a new kind without a matching overload fails to compile.
    std::visit([loading](const auto& target) { loading->LoadScene(target); }, scene);
    return screen;
  };
}

}  // namespace game
