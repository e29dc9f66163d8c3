#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/TextSize.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

const std::string kSettings = "MainMenuCanvas/SettingsPanel/Card/";

class TextSizeSetting : public GameFixture {
 protected:
  void TearDown() override {
    cs::Text::SetSizeScale(1.0f);
    GameFixture::TearDown();
  }
};

// The steps go 100, 125, 150 and stop at either end; every label is drawn at the new size at once
// and the choice is kept for the next start.
TEST_F(TextSizeSetting, TheStepsGoThroughTheThreeSizesAndStopAtTheEnds) {
  StartToMenu();
  Click("MainMenuCanvas/MainMenuPanel/SettingsButton");
  EXPECT_EQ(TextOf(kSettings + "TextSize"), "100%");
  EXPECT_FLOAT_EQ(cs::Text::SizeScale(), 1.0f);
  Click(kSettings + "TextSizeDown");
  EXPECT_EQ(TextOf(kSettings + "TextSize"), "100%");
  const struct {
    const char* button;
    int percent;
  } steps[] = {{"TextSizeUp", 125}, {"TextSizeUp", 150}, {"TextSizeUp", 150}, {"TextSizeDown", 125}};
  for (const auto& step : steps) {
    Click(kSettings + step.button);
    EXPECT_EQ(TextOf(kSettings + "TextSize"), std::to_string(step.percent) + "%") << step.button;
    EXPECT_EQ(cs::PlayerPrefs::GetInt(TextSize::pref, 0), step.percent);
    EXPECT_FLOAT_EQ(cs::Text::SizeScale(), static_cast<float>(step.percent) / 100.0f);
  }
  cs::Text::SetSizeScale(1.0f);
  Install();
  EXPECT_FLOAT_EQ(cs::Text::SizeScale(), 1.25f);
}

// A card grows about its centre with the text size, as far as the window's room allows: at
// 800 x 600 the settings card gets a third more, at 1280 x 720 it already fills the height.
TEST_F(TextSizeSetting, ACardGrowsWithTheTextSizeAsFarAsTheWindowHoldsIt) {
  StartToMenu();
  Click("MainMenuCanvas/MainMenuPanel/SettingsButton");
  auto* card = Find(kSettings.substr(0, kSettings.size() - 1))->GetComponent<cs::RectTransform>();
  const struct {
    glm::ivec2 window;
    int percent;
    float low, high;  // the card's height against its designed one
  } cases[] = {
      {{800, 600}, 100, 1.0f, 1.0f},   {{800, 600}, 125, 1.25f, 1.25f}, {{800, 600}, 150, 1.3f, 1.35f},
      {{1280, 720}, 150, 1.0f, 1.01f}, {{1024, 768}, 150, 1.3f, 1.5f},
  };
  for (const auto& c : cases) {
    cs::Canvas::SetScreenSize(c.window.x, c.window.y);
    cs::PlayerPrefs::SetInt(TextSize::pref, c.percent);
    TextSize::Apply();
    engine->Step();
    const cs::Rect r = card->CanvasRect(), room = card->canvas()->rect();
    const std::string at = std::to_string(c.window.x) + "x" + std::to_string(c.window.y) + " at " +
                           std::to_string(c.percent) + "%";
    EXPECT_GE(r.height / card->rect().height, c.low - 1e-3f) << at;
    EXPECT_LE(r.height / card->rect().height, c.high + 1e-3f) << at;
    EXPECT_NEAR(r.width / card->rect().width, r.height / card->rect().height, 1e-3f) << at;
    EXPECT_TRUE(r.x >= room.x && r.y >= room.y && r.max().x <= room.max().x && r.max().y <= room.max().y)
        << at;
  }
  cs::Canvas::SetScreenSize(1280, 720);
}

// A size stored by hand that is not one of the three reads as 100 %.
TEST_F(TextSizeSetting, AStoredSizeThatIsNotAChoiceReadsAsTheDesignedSize) {
  for (int stored : {130, 0, -150, 1000}) {
    cs::PlayerPrefs::SetInt(TextSize::pref, stored);
    Install();
    EXPECT_FLOAT_EQ(cs::Text::SizeScale(), 1.0f) << stored;
  }
}

}  // namespace
}  // namespace game::test
