#include <gtest/gtest.h>

#include "tests/e2e/ScreenWalk.h"
#include "tests/frontend/render/RenderedScreen.h"

namespace game::test {
namespace {

// Every screen drawn at 800 x 600 in German and in Polish, the longest and the most accented of
// the languages, for a person to read: artifacts/lang-<language>-<screen>.png.
class RenderedLanguages : public ScreenWalk, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open(800, 600);
    ASSERT_TRUE(error.empty()) << error;
    ScreenWalk::SetUp();
  }
  void Visit(const std::string& name) override {
    EXPECT_GT(screen.Shoot(*engine, std::string("lang-") + GetParam() + "-" + name + ".png"), 20) << name;
  }
  RenderedScreen screen;
};

TEST_P(RenderedLanguages, EveryScreen) {
  Walk(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, RenderedLanguages, ::testing::Values("de", "pl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game::test
