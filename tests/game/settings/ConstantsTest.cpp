/*
 * Pins down how the player's settings and running totals are kept in the preference store. A table
 * pairs each scenario with the observations it should yield, and one loop at the end runs them
 * all. Scenarios write through Constants or directly through PlayerPrefs and read back through
 * either, which checks the stored form as well as the returned value. Every scenario gets its own
 * directory and store, so none depends on the order of the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/settings/Constants.h"
#include "tests/support/TempDir.h"

using cs::PlayerPrefs;
using game::Constants;

namespace {

// Each observation carries its name, so a failure says which one broke.
using Observations = std::vector<std::pair<std::string, std::string>>;

std::string Text(bool b) {
  return b ? "true" : "false";
}

TEST(Constants, SettingsAndTotals) {
  struct Case {
    const char* name;
    std::function<Observations()> run;  // acts on a fresh store
    // Compared as a whole list, so the names, the values, their order and their number must all
    // match what run returns.
    Observations expected;
  };
  const Case cases[] = {
      {"fresh install",
       [] {
         // Nothing is written first, so these are the defaults for missing keys.
         return Observations{{"sound on", Text(Constants::isSoundOn())},
                             {"music on", Text(Constants::isMusicOn())},
                             {"steering", Constants::GetVehicleControl()},
                             {"cash", std::to_string(Constants::GetTotalCash())},
                             {"score", std::to_string(Constants::GetTotalScore())}};
       },
       {{"sound on", "true"}, {"music on", "true"}, {"steering", "tilt"}, {"cash", "0"}, {"score", "0"}}},
      {"stored 0 is on, anything else off",
       [] {
         Observations seen;
         // The flag is the reverse of a usual boolean: 0 means on, and every other value tried
         // here, negative included, means off.
         for (int v : {0, 1, 2, -1}) {
           PlayerPrefs::SetInt("sound", v);
           PlayerPrefs::SetInt("music", v);
           seen.push_back({"sound at " + std::to_string(v), Text(Constants::isSoundOn())});
           seen.push_back({"music at " + std::to_string(v), Text(Constants::isMusicOn())});
         }
         return seen;
       },
       {{"sound at 0", "true"},
        {"music at 0", "true"},
        {"sound at 1", "false"},
        {"music at 1", "false"},
        {"sound at 2", "false"},
        {"music at 2", "false"},
        {"sound at -1", "false"},
        {"music at -1", "false"}}},
      {"setSound and setMusic store the value unchanged and are seen at once",
       [] {
         // 7 is kept as 7 rather than reduced to 0 or 1, and it reads as off because it is not 0.
         Constants::setSound(7);
         Constants::setMusic(1);
         Observations seen{{"stored sound", std::to_string(PlayerPrefs::GetInt("sound"))},
                           {"stored music", std::to_string(PlayerPrefs::GetInt("music"))},
                           {"sound on", Text(Constants::isSoundOn())},
                           {"music on", Text(Constants::isMusicOn())}};
         Constants::setMusic(0);
         seen.push_back({"music on after 0", Text(Constants::isMusicOn())});
         return seen;
       },
       {{"stored sound", "7"},
        {"stored music", "1"},
        {"sound on", "false"},
        {"music on", "false"},
        {"music on after 0", "true"}}},
      {"SetTotalCash adds",
       [] {
         // Despite its name the call adds to the total, so two calls with 50 leave 100 and not 50.
         Constants::SetTotalCash(50);
         Constants::SetTotalCash(50);
         return Observations{{"cash", std::to_string(Constants::GetTotalCash())}};
       },
       {{"cash", "100"}}},
      {"ConsumeTotalCash stops at 0",
       [] {
         Constants::SetTotalCash(200);
         Observations seen;
         // Starting at 200, spending 0 changes nothing and spending 50 leaves 150. Spending 300
         // would then give -150, and the total is held at 0 instead.
         for (int amount : {0, 50, 300}) {
           Constants::ConsumeTotalCash(amount);
           seen.push_back(
               {"after spending " + std::to_string(amount), std::to_string(Constants::GetTotalCash())});
         }
         return seen;
       },
       {{"after spending 0", "200"}, {"after spending 50", "150"}, {"after spending 300", "0"}}},
      {"SetTotalScore adds",
       [] {
         Constants::SetTotalScore(120);
         // A negative amount is added like any other: 120 - 20 leaves 100.
         Constants::SetTotalScore(-20);
         return Observations{{"score", std::to_string(Constants::GetTotalScore())},
                             {"stored score", std::to_string(PlayerPrefs::GetInt("TotalScore"))}};
       },
       {{"score", "100"}, {"stored score", "100"}}},
      {"totals stick at the top of the 32-bit range instead of wrapping",
       [] {
         // 2147483637 + 100 would be 2147483737, past the 32-bit maximum of 2147483647, so the
         // total must stop at that maximum. The score starts on the maximum itself, where adding
         // even 1 must change nothing.
         PlayerPrefs::SetInt("TotalCash", std::numeric_limits<std::int32_t>::max() - 10);
         Constants::SetTotalCash(100);
         PlayerPrefs::SetInt("TotalScore", std::numeric_limits<std::int32_t>::max());
         Constants::SetTotalScore(1);
         return Observations{{"cash", std::to_string(Constants::GetTotalCash())},
                             {"score", std::to_string(Constants::GetTotalScore())}};
       },
       {{"cash", "2147483647"}, {"score", "2147483647"}}},
      {"any steering text is stored as given",
       [] {
         Constants::SetVehicleControl("buttons");
         Observations seen{{"first", Constants::GetVehicleControl()}};
         Constants::SetVehicleControl("joystick");
         seen.push_back({"second", Constants::GetVehicleControl()});
         // Reading the key directly shows that the second text replaced the first and was stored
         // without being checked against a list of known controls.
         seen.push_back({"stored", PlayerPrefs::GetString("VehicleControl")});
         return seen;
       },
       {{"first", "buttons"}, {"second", "joystick"}, {"stored", "joystick"}}},
  };
  for (auto& c : cases) {
    cs::test::TempDir dir("curbside-constants");
    // The store must exist before run is called, since the scenarios reach it only through static
    // calls. Declared after dir, it is also destroyed before it, while the directory object is
    // still alive.
    cs::PrefsStore store(dir.path() / "prefs.json");
    EXPECT_EQ(c.run(), c.expected) << c.name;
  }
}

}  // namespace
