#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "game/settings/Constants.h"
#include "tests/support/TempDir.h"

using cs::PlayerPrefs;
using game::Constants;

namespace {

std::string Text(bool b) {
  return b ? "true" : "false";
}

TEST(Constants, SettingsAndTotals) {
  struct Case {
    const char* name;
    std::function<std::string()> run;  // acts on a fresh store, returns what it observed
    std::string expected;
  };
  const Case cases[] = {
      {"fresh install: sound and music on, tilt, no coins, no score",
       [] {
         return Text(Constants::isSoundOn()) + Text(Constants::isMusicOn()) + Constants::GetVehicleControl() +
                std::to_string(Constants::GetTotalCash()) + std::to_string(Constants::GetTotalScore());
       },
       "truetruetilt00"},
      {"stored 0 is on, anything else off",
       [] {
         std::string seen;
         for (int v : {0, 1, 2, -1}) {
           PlayerPrefs::SetInt("sound", v);
           PlayerPrefs::SetInt("music", v);
           seen += Text(Constants::isSoundOn()) + Text(Constants::isMusicOn()) + " ";
         }
         return seen;
       },
       "truetrue falsefalse falsefalse falsefalse "},
      {"setSound and setMusic store the value unchanged and are seen at once",
       [] {
         Constants::setSound(7);
         Constants::setMusic(1);
         std::string seen = std::to_string(PlayerPrefs::GetInt("sound")) +
                            std::to_string(PlayerPrefs::GetInt("music")) + Text(Constants::isSoundOn()) +
                            Text(Constants::isMusicOn());
         Constants::setMusic(0);
         return seen + Text(Constants::isMusicOn());
       },
       "71falsefalsetrue"},
      {"SetTotalCash adds",
       [] {
         Constants::SetTotalCash(50);
         Constants::SetTotalCash(50);
         return std::to_string(Constants::GetTotalCash());
       },
       "100"},
      {"ConsumeTotalCash stops at 0",
       [] {
         Constants::SetTotalCash(200);
         Constants::ConsumeTotalCash(0);
         std::string seen = std::to_string(Constants::GetTotalCash()) + " ";
         Constants::ConsumeTotalCash(50);
         seen += std::to_string(Constants::GetTotalCash()) + " ";
         Constants::ConsumeTotalCash(300);
         return seen + std::to_string(Constants::GetTotalCash());
       },
       "200 150 0"},
      {"SetTotalScore adds",
       [] {
         Constants::SetTotalScore(120);
         Constants::SetTotalScore(-20);
         return std::to_string(Constants::GetTotalScore()) + " " +
                std::to_string(PlayerPrefs::GetInt("TotalScore"));
       },
       "100 100"},
      {"totals stick at the top of the 32-bit range instead of wrapping",
       [] {
         PlayerPrefs::SetInt("TotalCash", std::numeric_limits<std::int32_t>::max() - 10);
         Constants::SetTotalCash(100);
         PlayerPrefs::SetInt("TotalScore", std::numeric_limits<std::int32_t>::max());
         Constants::SetTotalScore(1);
         return std::to_string(Constants::GetTotalCash()) + " " + std::to_string(Constants::GetTotalScore());
       },
       "2147483647 2147483647"},
      {"any steering text is stored as given",
       [] {
         Constants::SetVehicleControl("buttons");
         std::string seen = Constants::GetVehicleControl() + " ";
         Constants::SetVehicleControl("joystick");
         return seen + Constants::GetVehicleControl() + " " + PlayerPrefs::GetString("VehicleControl");
       },
       "buttons joystick joystick"},
  };
  for (auto& c : cases) {
    cs::test::TempDir dir("curbside-constants");
    cs::PrefsStore store(dir.path() / "prefs.json");
    EXPECT_EQ(c.run(), c.expected) << c.name;
  }
}

}  // namespace
