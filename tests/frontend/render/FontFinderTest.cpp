#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "frontend/render/FontFinder.h"

using namespace cs;

namespace {

TEST(FontFinderTest, DejaVuSansIsFoundThroughFontconfigInBothWeights) {
  // fonts-dejavu-core is one of the game's dependencies, so here it is the face chosen.
  std::filesystem::path regular = FindUiFont(false);
  std::filesystem::path bold = FindUiFont(true);
  EXPECT_EQ(regular.filename(), "DejaVuSans.ttf");
  EXPECT_EQ(bold.filename(), "DejaVuSans-Bold.ttf");
  EXPECT_TRUE(std::filesystem::is_regular_file(regular));
}

TEST(FontFinderTest, NoFontAtAllSaysSo) {
  FcConfig* empty = FcConfigCreate();  // knows no font folder
  try {
    FindUiFont(false, empty);
    ADD_FAILURE() << "a font was found in an empty configuration";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no sans-serif font was found through fontconfig"),
              std::string::npos)
        << e.what();
  }
  FcConfigDestroy(empty);
}

}  // namespace
