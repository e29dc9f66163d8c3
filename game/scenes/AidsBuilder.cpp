#include "game/scenes/AidsBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/aids/ParkingAids.h"
#include "game/art/StockClips.h"
#include "game/gameplay_ui/HudFreeArea.h"
#include "game/gameplay_ui/HudLayout.h"
#include "game/scenes/UiKit.h"

namespace game {
using cs::GameObject;
using namespace ui;

namespace {

constexpr int kDashesPerLine = 16;  // 8 m: past the stretch the car hides from the chase view
// Near dashes red, then yellow, then green: how far the car has to go before it gets there.
cs::Material DashLook(int k) {
  glm::vec3 rgb = k < 2   ? glm::vec3(0.95f, 0.2f, 0.2f)
                  : k < 5 ? glm::vec3(1.0f, 0.8f, 0.1f)
                          : glm::vec3(0.2f, 0.9f, 0.4f);
  return cs::Material::Glow(rgb);
}

// Under the gauges at the left, clear of the steering buttons below; upright, over the camera
// button at the right. It grows and moves with the gauges.
void BuildSensorPanel(GameObject& hud, ParkingAids& aids) {
  GameObject* card = Card("SensorPanel", &hud, {kTopLeft, kTopLeft, {20.0f, -180.0f}, {230.0f, 104.0f}},
                          ParkingAids::kCardColor, 18.0f);
  Relayout(&hud, CanvasFit::Layout::Portrait,
           {{"SensorPanel", {kBottomRight, kBottomRight, {-16.0f, 360.0f}, {230.0f, 104.0f}}}});
  if (auto* layout = hud.GetComponentInParent<HudLayout>())
    if (HudLayout::Stack* gauges = layout->StackOf(*hud.FindPath("FuelGauge")))
      gauges->cards.push_back(card->GetComponent<cs::RectTransform>());
  Label("FrontCaption", card, {kTopLeft, kTopLeft, {14.0f, -10.0f}, {84.0f, 36.0f}}, "FRONT", 18, kSoft,
        cs::TextAnchor::MiddleLeft);
  aids.frontBar =
      Bar("FrontBar", card, {kTopRight, kTopRight, {-14.0f, -18.0f}, {116.0f, 20.0f}}, "frontFill", kGreen);
  Label("RearCaption", card, {kBottomLeft, kBottomLeft, {14.0f, 10.0f}, {84.0f, 36.0f}}, "REAR", 18, kSoft,
        cs::TextAnchor::MiddleLeft);
  aids.rearBar = Bar("RearBar", card, {kBottomRight, kBottomRight, {-14.0f, 18.0f}, {116.0f, 20.0f}},
                     "rearFill", kGreen);
  aids.sensorPanel = card;
  aids.sensorCard = card->GetComponent<cs::Image>();
}

}  // namespace

void BuildParkingAids(GameObject& interfaceRoot) {
  GameObject* root = GameObject::Create("ParkingAids");
  auto* aids = root->AddComponent<ParkingAids>();
  GameObject* lines = GameObject::Create("GuideLines", root);
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < kDashesPerLine; ++k) {
      GameObject* dash =
          GameObject::Create(std::string(side ? "Right" : "Left") + "Dash" + std::to_string(k + 1), lines);
      dash->transform().localScale = {0.18f, 0.02f, 0.32f};
      auto* look = dash->AddComponent<cs::MeshRenderer>(cs::Meshes::Box(), DashLook(k));
      look->castShadows = false;
      aids->dashes.push_back(dash);
    }
  aids->beeper = root->AddComponent<cs::AudioSource>();
  // Made once a process, like the engine's hum, not again at every load of a level.
  static const cs::ClipPtr beep = StockClips::SensorBeep();
  static const cs::ClipPtr tone = StockClips::SensorTone();
  aids->beep = beep;
  aids->tone = tone;
  if (GameObject* hud = interfaceRoot.FindPath("HUD")) BuildSensorPanel(*hud, *aids);
  if (auto* free = interfaceRoot.GetComponent<HudFreeArea>(); free && aids->sensorPanel)
    free->left.push_back(aids->sensorPanel->GetComponent<cs::RectTransform>());
  if (GameObject* card = interfaceRoot.FindPath("pausePanel/Card")) {
    // One more row under the pause panel's buttons.
    auto* rect = card->GetComponent<cs::RectTransform>();
    rect->sizeDelta.y += 94.0f;
    cs::Ref<ParkingAids> owner = aids;
    cs::Button* toggle =
        MakeButton("AidsToggle", card, {kTopCenter, kTopCenter, {0.0f, -512.0f}, {400.0f, 78.0f}},
                   "PARKING AIDS: ON", kBlue, [owner] {
                     if (auto* a = owner.get()) a->Toggle();
                   });
    aids->toggleLabel = toggle->gameObject().FindPath("Label")->GetComponent<cs::Text>();
    ThumbHigh(card, "AidsToggle");
  }
}

}  // namespace game
