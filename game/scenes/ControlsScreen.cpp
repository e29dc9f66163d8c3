// The controls screen of the settings, and the prompt that waits for a new key.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ControlsUIController.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiKit.h"

namespace game {
using namespace ui;
using cs::Control;
using cs::GameObject;

namespace {

constexpr float kRowTop = -118.0f, kRowPitch = 56.0f, kRowHeight = 50.0f;
// Left edges and widths of the caption and the three cells, across the row.
constexpr float kCaptionWidth = 250.0f;
constexpr float kCellX[] = {262.0f, 456.0f, 650.0f};
constexpr float kCellWidth[] = {180.0f, 180.0f, 210.0f};  // the pad's fits "D-PAD RIGHT"

cs::Text* CellCaption(cs::Button* cell) {
  auto* label = cell->gameObject().FindPath("Label")->GetComponent<cs::Text>();
  label->fontSize = 22;
  return label;
}

}  // namespace

GameObject* BuildControlsPanel(GameObject* canvas) {
  GameObject* card = nullptr;
  GameObject* panel = ModalPanel("ControlsPanel", canvas, {900, 700}, &card);
  // Opaque: the settings card lies under it, and its words would read through.
  card->GetComponent<cs::Image>()->color.a = 1.0f;
  auto* controls = panel->AddComponent<ControlsUIController>();
  ControlsUIController* c = controls;
  Label("Title", card, {kTopCenter, kTopCenter, {0, -20}, {600, 56}}, "CONTROLS", 42, kYellow);
  const char* headings[] = {"KEY", "SECOND KEY", "PAD"};
  for (int i = 0; i < 3; ++i)
    Label(std::string("Heading") + std::to_string(i + 1), card,
          {kTopLeft, kTopLeft, {20 + kCellX[i], -80}, {kCellWidth[i], 30}}, headings[i], 20, kSoft);

  for (int i = 0; i < static_cast<int>(Control::Count); ++i) {
    auto control = static_cast<Control>(i);
    GameObject* row =
        Element(std::string(cs::Bindings::Name(control)), card,
                {kTopLeft, kTopLeft, {20, kRowTop - kRowPitch * static_cast<float>(i)}, {860, kRowHeight}});
    Label("Caption", row, {kLeft, kLeft, {0, 0}, {kCaptionWidth, kRowHeight}},
          ControlsUIController::Caption(control), 24, kWhite, cs::TextAnchor::MiddleLeft);
    auto& cells = controls->rows[static_cast<std::size_t>(i)];
    for (int slot = 0; slot < cs::Bindings::kKeySlots; ++slot) {
      cs::Button* key = MakeButton("Key" + std::to_string(slot + 1), row,
                                   {kLeft, kLeft, {kCellX[slot], 0}, {kCellWidth[slot], kRowHeight}}, "",
                                   kBlue, [c, control, slot] { c->ChooseKey(control, slot); });
      cells.keys[static_cast<std::size_t>(slot)] = CellCaption(key);
      if (i == 0 && slot == 0) MainButton(key);
    }
    cs::Button* pad = MakeButton("Pad", row, {kLeft, kLeft, {kCellX[2], 0}, {kCellWidth[2], kRowHeight}}, "",
                                 kPurple, [c, control] { c->ChoosePad(control); });
    cells.pad = CellCaption(pad);
  }

  Label("Hint", card, {kBottomCenter, kBottomCenter, {0, 96}, {860, 26}},
        "CHOOSE A BOX, THEN PRESS THE NEW KEY OR BUTTON", 18, kSoft);
  MakeButton("ResetButton", card, {kBottomLeft, kBottomLeft, {40, 22}, {340, 62}}, "RESET TO DEFAULTS", kRed,
             [c] { c->ResetPressed(); });
  // Hold the key for the pedal, or press once to hold it down and again to let it up.
  cs::Button* pedals = MakeButton("PedalsButton", card, {kBottomCenter, kBottomCenter, {40, 22}, {200, 62}},
                                  "", kBlue, [c] { c->PedalModePressed(); });
  controls->pedalMode = CellCaption(pedals);
  cs::Ref<GameObject> self = panel;
  BackButton(MakeButton("BackButton", card, {kBottomRight, kBottomRight, {-40, 22}, {260, 62}}, "BACK",
                        kGreen, [self] {
                          if (auto* p = self.get()) p->SetActive(false);
                        }));

  // Over everything while a key is awaited; keys and pads never focus it, a click cancels.
  GameObject* promptCard = nullptr;
  GameObject* prompt = ModalPanel("BindingPrompt", canvas, {820, 200}, &promptCard);
  promptCard->GetComponent<cs::Image>()->color = {0.1f, 0.13f, 0.24f, 1.0f};
  prompt->AddComponent<cs::Button>()->onClick.AddListener([c] { c->Cancel(); });
  cs::FocusHint::MarkIgnored(prompt);
  controls->prompt = prompt;
  controls->promptTitle =
      Label("Title", promptCard, {kTopCenter, kTopCenter, {0, -36}, {780, 60}}, "", 32, kYellow);
  controls->promptHint =
      Label("Hint", promptCard, {kBottomCenter, kBottomCenter, {0, 40}, {780, 40}}, "", 20, kSoft);
  return panel;
}

}  // namespace game
