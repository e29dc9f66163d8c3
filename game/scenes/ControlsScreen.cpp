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
const char* const kHeadings[] = {"KEY", "SECOND KEY", "PAD"};

// The cell buttons are made with an empty caption; this shrinks the text to suit the low cells and
// returns it, so the controller can write the binding's name into it.
cs::Text* CellCaption(cs::Button* cell) {
  auto* label = cell->gameObject().FindPath("Label")->GetComponent<cs::Text>();
  label->fontSize = 22;
  return label;
}

// On a phone the cells are a fingertip high and the words large enough to read; the focus ring
// round a cell keeps clear of the captions. Upright, each control takes two lines, its caption over
// its three cells, and the hint gives its room to them. On its side, the controls stand in two
// columns of four, under the banner along the top.
void PlaceControlsOnPhones(GameObject* panel, GameObject* prompt) {
  using Layout = CanvasFit::Layout;
  auto at = [](float x, float y, float w, float h, int font = 0) {
    return CanvasFit::Placement{kTopLeft, kTopLeft, {x, -y}, {w, h}, font};
  };
  auto bottom = [](glm::vec2 anchor, float x, float y, float w, float h) {
    return CanvasFit::Placement{anchor, anchor, {x, y}, {w, h}};
  };
  CanvasFit::Placement none;
  none.hidden = true;
  constexpr float kGap = 6.0f;
  const char* const kCells[] = {"Key1", "Key2", "Pad"};
  GameObject* card = panel->FindPath("Card");
  // The three cells of a row from `x` on, and the headings `first` to `first` + 2 over them.
  auto cells = [&](Layout l, GameObject* row, float x, float y, const float(&widths)[3], int font,
                   float high) {
    for (int i = 0; i < 3; ++i) {
      Relayout(row, l, {{kCells[i], at(x, y, widths[i], high)}});
      Relayout(row->FindPath(kCells[i]), l, {{"Label", CaptionSize(font)}});
      x += widths[i] + kGap;
    }
  };
  auto headings = [&](Layout l, int first, float x, float y, float high, const float(&widths)[3], int font) {
    for (int i = 0; i < 3; ++i) {
      Relayout(card, l, {{("Heading" + std::to_string(first + i)).c_str(), at(x, y, widths[i], high, font)}});
      x += widths[i] + kGap;
    }
  };
  auto row = [card](int control) {
    return card->FindPath(std::string(cs::Bindings::Name(static_cast<Control>(control))));
  };
  {
    const Layout l = Layout::Portrait;
    constexpr float kWidth = 476.0f;
    // Each as wide as its longest default in German: "LEERTASTE", "ZWEITE TASTE", "STEUERKREUZ".
    constexpr float kWidths[] = {140.0f, 156.0f, 168.0f};
    // Short enough to stand whole under the banner along the top; the rows a little apart, so the
    // focus ring round a cell keeps off the next row's caption (an umlaut's dots rise above it).
    Relayout(panel, l, {{"Card", {kCenter, kCenter, {0, 0}, {504, 1030}}}});
    Relayout(card, l,
             {
                 {"Title", {kTopCenter, kTopCenter, {0, -4}, {kWidth, 42}, 32}},
                 {"Hint", none},
                 {"ResetButton", bottom(kBottomCenter, 0, 76, kWidth, 60)},
                 {"PedalsButton", bottom(kBottomLeft, 14, 10, 235, 60)},
                 {"BackButton", bottom(kBottomRight, -14, 10, 235, 60)},
             });
    headings(l, 1, 14, 46, 26, kWidths, 19);
    for (int i = 0; i < static_cast<int>(Control::Count); ++i) {
      GameObject* r = row(i);
      Relayout(card, l, {{r->name().c_str(), at(14, 74.0f + 104.0f * static_cast<float>(i), kWidth, 91)}});
      Relayout(r, l, {{"Caption", at(0, 0, kWidth, 24, 19)}});
      cells(l, r, 0, 32, kWidths, 22, 59);
    }
    Relayout(prompt, l,
             {
                 {"Card", {kCenter, kCenter, {0, 0}, {490, 280}}},
                 {"Card/Title", {kTopCenter, kTopCenter, {0, -20}, {450, 130}}},
                 {"Card/Hint", {kBottomCenter, kBottomCenter, {0, 20}, {450, 90}}},
             });
  }
  {
    const Layout l = Layout::Phone;
    // The columns' captions and cells, as wide as their words at 14 pixels: the left one's pad
    // cells hold the d-pad's, the right one's keys the space bar's and its captions the handbrake.
    constexpr float kCaptions[] = {136.0f, 150.0f};
    constexpr float kWidths[2][3] = {{130.0f, 96.0f, 158.0f}, {132.0f, 96.0f, 130.0f}};
    constexpr float kRing = 13.0f;  // the focus ring's reach, between a caption and its cells
    Relayout(panel, l, {{"Card", {kCenter, kCenter, {0, 0}, {1109, 432}}}});
    Relayout(card, l,
             {
                 {"Title", at(72, 6, 300, 44, 32)},  // clear of the page's corner
                 {"Hint", {kTopRight, kTopRight, {-8, -4}, {700, 48}, 20}},
                 {"ResetButton", bottom(kBottomLeft, 8, 10, 340, 60)},
                 {"PedalsButton", bottom(kBottomCenter, 0, 10, 300, 60)},
                 {"BackButton", bottom(kBottomRight, -8, 10, 300, 60)},
             });
    // The second column's headings show on a phone on its side alone.
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Heading" + std::to_string(i + 4);
      Label(name, card, {}, kHeadings[i], 20, kSoft);
      Relayout(card, Layout::Landscape, {{name.c_str(), none}});
      Relayout(card, Layout::Portrait, {{name.c_str(), none}});
    }
    float x = 8.0f;
    for (int column = 0; column < 2; ++column) {
      const float* w = kWidths[column];
      const float cellsAt = kCaptions[column] + kRing, width = cellsAt + w[0] + w[1] + w[2] + 2.0f * kGap;
      headings(l, 1 + 3 * column, x + cellsAt, 50, 48, kWidths[column], 20);
      for (int i = 0; i < 4; ++i) {
        GameObject* r = row(column * 4 + i);
        Relayout(card, l, {{r->name().c_str(), at(x, 110.0f + 62.0f * static_cast<float>(i), width, 60)}});
        Relayout(r, l, {{"Caption", at(0, 0, kCaptions[column], 60, 20)}});
        cells(l, r, cellsAt, 0, kWidths[column], 20, 60);
      }
      x += width + kRing;
    }
  }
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
  for (int i = 0; i < 3; ++i)
    Label(std::string("Heading") + std::to_string(i + 1), card,
          {kTopLeft, kTopLeft, {20 + kCellX[i], -80}, {kCellWidth[i], 30}}, kHeadings[i], 20, kSoft);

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
  PlaceControlsOnPhones(panel, prompt);
  return panel;
}

}  // namespace game
