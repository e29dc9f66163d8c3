#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/ui/Text.h"
#include "game/settings/TextSize.h"
#include "tests/e2e/ScreenWalk.h"
#include "tests/frontend/render/RenderedScreen.h"

namespace game::test {
namespace {

// Every screen drawn at 800 x 600 in German and in Polish, the longest and the most accented of
// the languages, at the designed text size and the largest, for a person to read:
// artifacts/lang-<language>-<screen>.png and lang-<language>-150-<screen>.png.
class RenderedLanguages : public ScreenWalk,
                          public ::testing::WithParamInterface<std::tuple<std::string, int>> {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open(800, 600);
    ASSERT_TRUE(error.empty()) << error;
    ScreenWalk::SetUp();
  }
  void TearDown() override {
    cs::Text::SetSizeScale(1.0f);
    ScreenWalk::TearDown();
  }
  void Visit(const std::string& name) override {
    const int size = std::get<1>(GetParam());
    const std::string file = "lang-" + std::get<0>(GetParam()) +
                             (size == 100 ? "" : "-" + std::to_string(size)) + "-" + name + ".png";
    EXPECT_GT(screen.Shoot(*engine, file), 20) << name;
  }
  RenderedScreen screen;
};

TEST_P(RenderedLanguages, EveryScreen) {
  cs::PlayerPrefs::SetInt(TextSize::pref, std::get<1>(GetParam()));
  Walk(std::get<0>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Languages, RenderedLanguages,
                         ::testing::Combine(::testing::Values("de", "pl"), ::testing::Values(100, 150)),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace game::test
