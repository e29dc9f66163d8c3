#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/EngineCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/render/PictureDecoder.h"
#include "game/crosspromo/MoreGameData.h"
#include "tests/game/crosspromo/CrossPromoFixture.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {

inline const std::string kMenu = "MainMenuCanvas/";

// The real game driven the way automation drives it (one command a line, one printed line per
// `get`), with a catalogue that can be filled by hand as if the network had answered.
class PromotionFixture : public GameFixture {
 protected:
  std::string Run(const std::string& script) {
    std::ostringstream out;
    cs::ScriptRunner runner(*engine, out);
    cs::AddEngineCommands(runner);
    std::istringstream in(script);
    EXPECT_EQ(runner.Run(in), 0) << out.str();
    return out.str();
  }

  // The start scene's catalogue as if its list and the pictures had arrived; each game shows the
  // shipped picture of its name.
  void FillCatalogue(const std::vector<std::string>& names = {"Harbor Hauler"}) {
    auto* catalogue = MoreGameData::Instance;
    ASSERT_NE(catalogue, nullptr);
    catalogue->AccountTitle = "Curbside Team";
    catalogue->ElementLength = int(names.size());
    for (const std::string& name : names) {
      std::string bytes = ReadText(CURBSIDE_SOURCE_DIR "/content/LocalData/" + name + ".png");
      std::string error;
      auto picture = cs::DecodePicture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                       cs::PictureLimits{}, error);
      ASSERT_TRUE(picture) << name << ": " << error;
      catalogue->GameName.push_back(name);
      catalogue->GameIcon.push_back("");
      catalogue->GameScreenshot.push_back("");
      catalogue->PlayStoreLink.push_back("https://store.test/" + name);
      catalogue->RattingNum.push_back("4.5");
      catalogue->Icons.push_back(picture);
      catalogue->ScreenShots_Saved.push_back(picture);
    }
  }
};

}  // namespace game::test
