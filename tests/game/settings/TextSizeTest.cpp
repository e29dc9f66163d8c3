#include <gtest/gtest.h>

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
