/*
 * Builds the three game-services screens as trees of UI objects: the sign-in overlay, the
 * leaderboard and the achievements. Each builder has Frame make the common parts, then fills the
 * panel that Frame hands back, the two list screens by turning their data into pairs of left and
 * right text for Rows. Nothing here reacts to the button; the caller receives it with the root
 * object and decides what a press does.
 */
#include "sdk/gameservices/ServicesScreens.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cs::gameservices {

namespace {

constexpr int kScreenSortingOrder = 900;  // above the game's canvases and the ad overlays
// Dark rounded cards with light capitals, like the game's own panels around them.
const glm::vec4 kInk{0.93f, 0.95f, 1.0f, 1.0f};
const glm::vec4 kPaper{0.09f, 0.11f, 0.19f, 0.97f};
const glm::vec4 kTitle{1.0f, 0.78f, 0.1f, 1.0f};
const glm::vec4 kAccent{0.2f, 0.5f, 0.92f, 1.0f};
const glm::vec4 kRow{0.15f, 0.18f, 0.28f, 1.0f}, kOtherRow{0.12f, 0.14f, 0.23f, 1.0f};

std::string Capitals(std::string text) {
  // toupper is undefined for a negative char, hence the cast to unsigned first. The text is
  // changed byte by byte, so the length stays the same.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

Text* Label(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size, int fontSize,
            const std::string& text, TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* rt = RectTransform::Create(name, parent);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  auto* label = rt->gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  // Callers that want another colour or bold text set it on the returned label, as Frame does for
  // its heading and button.
  label->color = kInk;
  return label;
}

// The canvas, the shade, a panel of `panelSize` with its heading, and the button at its foot.
ServicesScreen Frame(const std::string& name, glm::vec2 panelSize, const std::string& heading,
                     const std::string& buttonText, GameObject*& panelOut) {
  ServicesScreen screen;
  screen.root = GameObject::Create(name);
  screen.root->AddComponent<Canvas>()->sortingOrder = kScreenSortingOrder;
  screen.root->AddComponent<RectTransform>();
  auto* shade = RectTransform::Create("Shade", screen.root);
  shade->Stretch();
  shade->gameObject().AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.65f};

  auto* panel = RectTransform::Create("Panel", screen.root);
  panel->sizeDelta = panelSize;
  auto* panelImage = panel->gameObject().AddComponent<Image>();
  panelImage->color = kPaper;
  panelImage->cornerRadius = 28.0f;
  // Handed back so that the builder can place its own content inside the panel.
  panelOut = &panel->gameObject();

  auto* bar = RectTransform::Create("Heading", panelOut);
  // The anchors span the panel's top edge, so a sizeDelta of 0 across means the full panel width,
  // and the pivot makes the bar hang down 80 from that edge.
  bar->anchorMin = {0.0f, 1.0f};
  bar->anchorMax = {1.0f, 1.0f};
  bar->pivot = {0.5f, 1.0f};
  bar->sizeDelta = {0.0f, 80.0f};
  Text* title =
      Label("Text", &bar->gameObject(), {0.0f, 0.0f}, {panelSize.x - 40.0f, 80.0f}, 36, Capitals(heading));
  title->bold = true;
  title->color = kTitle;

  // The object is named after the text as passed, such as "Close", while its label shows the
  // capitals.
  auto* button = RectTransform::Create(buttonText, panelOut);
  button->anchorMin = button->anchorMax = {0.5f, 0.0f};
  button->pivot = {0.5f, 0.0f};
  button->anchoredPosition = {0.0f, 24.0f};
  button->sizeDelta = {220.0f, 64.0f};
  auto* buttonImage = button->gameObject().AddComponent<Image>();
  buttonImage->color = kAccent;
  buttonImage->cornerRadius = 20.0f;
  Text* buttonLabel =
      Label("Text", &button->gameObject(), {0.0f, 0.0f}, {220.0f, 64.0f}, 28, Capitals(buttonText));
  buttonLabel->bold = true;
  screen.closeButton = button->gameObject().AddComponent<Button>();
  FocusHint::MarkBack(&button->gameObject());
  return screen;
}

// Rows of text from the top of the panel down, below the heading.
void Rows(GameObject* panel, float width, const std::vector<std::pair<std::string, std::string>>& rows,
          const std::string& empty) {
  float panelHeight = panel->GetComponent<RectTransform>()->sizeDelta.y;
  // Positions count from the panel's centre. In a panel 620 high the first row is centred at 180
  // and reaches up to 206, which leaves 24 below the heading, whose lower edge is at 230.
  float y = panelHeight / 2 - 130.0f;
  if (rows.empty()) Label("Empty", panel, {0.0f, y}, {width, 48.0f}, 28, empty);
  // A step of 58 leaves a gap of 6 between rows 52 high. With a height of 620 the seventh row,
  // centred at -168, is the last that ends above the button, whose top is at -222.
  for (std::size_t i = 0; i < rows.size(); ++i, y -= 58.0f) {
    auto* row = RectTransform::Create("Row" + std::to_string(i + 1), panel);
    row->anchoredPosition = {0.0f, y};
    row->sizeDelta = {width, 52.0f};
    auto* rowImage = row->gameObject().AddComponent<Image>();
    rowImage->color = i % 2 ? kOtherRow : kRow;
    rowImage->cornerRadius = 14.0f;
    // Each label is half the row wide and moved 10 inwards. For a width of 640 the left one is
    // centred at -150, so its text begins at -310, just inside the row's edge at -320; the right
    // one mirrors it.
    Label("Left", &row->gameObject(), {-width / 4 + 10.0f, 0.0f}, {width / 2, 52.0f}, 26, rows[i].first,
          TextAnchor::MiddleLeft);
    Label("Right", &row->gameObject(), {width / 4 - 10.0f, 0.0f}, {width / 2, 52.0f}, 26, rows[i].second,
          TextAnchor::MiddleRight);
  }
}

}  // namespace

ServicesScreen BuildSignInOverlay(const std::string& playerName) {
  GameObject* panel = nullptr;
  ServicesScreen screen = Frame("SignInOverlay", {620.0f, 300.0f}, "GAME SERVICES", "Cancel", panel);
  Label("Message", panel, {0.0f, 10.0f}, {560.0f, 90.0f}, 30,
        "SIGNING IN AS " + Capitals(playerName) + "...");
  return screen;
}

ServicesScreen BuildLeaderboardScreen(const std::string& title, const std::vector<LeaderboardScore>& rows) {
  GameObject* panel = nullptr;
  ServicesScreen screen = Frame("LeaderboardScreen", {720.0f, 620.0f}, title, "Close", panel);
  std::vector<std::pair<std::string, std::string>> lines;
  for (auto& r : rows)
    lines.push_back({std::to_string(r.rank) + ".  " + r.userName, std::to_string(r.value)});
  Rows(panel, 640.0f, lines, "NO SCORES YET");
  return screen;
}

ServicesScreen BuildAchievementsScreen(const std::vector<AchievementRow>& rows) {
  GameObject* panel = nullptr;
  ServicesScreen screen = Frame("AchievementsScreen", {720.0f, 620.0f}, "ACHIEVEMENTS", "Close", panel);
  std::vector<std::pair<std::string, std::string>> lines;
  for (auto& r : rows) {
    // Unlocked comes first, so a finished incremental achievement no longer shows its count.
    // Otherwise 30 steps of 100 read "30 / 100", and an achievement with a total of 0 has no
    // progress to show and reads "LOCKED".
    std::string state = r.unlocked         ? "UNLOCKED"
                        : r.totalSteps > 0 ? std::to_string(r.steps) + " / " + std::to_string(r.totalSteps)
                                           : "LOCKED";
    lines.push_back({r.title, state});
  }
  Rows(panel, 640.0f, lines, "NO ACHIEVEMENTS");
  return screen;
}

}  // namespace cs::gameservices
