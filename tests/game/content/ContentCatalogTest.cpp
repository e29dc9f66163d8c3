/*
 * Checks the level and car catalogue loaders from two sides. The shipped JSON files must load and
 * satisfy the game's own rules, such as rewards that rise from level to level and a car that costs
 * nothing. Deliberately faulty JSON must be refused with a ContentError whose text leads to the
 * fault. The faulty inputs sit in one table, and a single loop writes each to disk, picks the
 * loader by file name and searches the message, so a new kind of fault needs only a new row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>

#include "game/content/CarCatalog.h"
#include "game/content/JsonFields.h"
#include "game/content/LevelCatalog.h"
#include "tests/support/TempDir.h"

namespace game::test {
namespace {

// Built from the source directory given at compile time, so the tests find the shipped files
// whatever the working directory. File names are appended directly, which is why it ends in a
// slash.
const std::string kContent = std::string(CURBSIDE_SOURCE_DIR) + "/content/";

// The order of entries in the file is taken as the order of difficulty, so moving a level can fail
// this test even when its own data is unchanged.
TEST(ShippedContent, TenDistinctLevelsGrowingHarder) {
  auto levels = LevelCatalog::Load(kContent + "levels.json");
  // Fatal on a mismatch, because the calls to back() further down need a list that is not empty.
  ASSERT_EQ(levels.size(), 10u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    names.insert(levels[i].name);
    EXPECT_FALSE(levels[i].waypoints.empty()) << levels[i].name;
    // The first level has no predecessor, and i - 1 would wrap round to a huge unsigned index.
    if (i == 0) continue;
    // Rewards must rise strictly, while neighbouring levels may share a bay width: 3.0 after 3.0
    // passes, 3.1 after 3.0 fails.
    EXPECT_GT(levels[i].coinReward, levels[i - 1].coinReward) << levels[i].name;
    EXPECT_LE(levels[i].bay.width, levels[i - 1].bay.width) << levels[i].name;
  }
  // The set drops repeats, so two levels with one name would leave 9 here.
  EXPECT_EQ(names.size(), 10u);
  // Ten places, not one street ten times: no two share their ground and sky, and among them are
  // a night, a snowfall and a quay over water.
  std::set<std::tuple<float, float, float, float, float, float>> looks;
  int nights = 0, snows = 0, waters = 0;
  for (const LevelData& l : levels) {
    // The six channels are compared exactly as one key, so two levels may share a ground colour as
    // long as their skies differ in at least one channel.
    looks.insert({l.groundColor.r, l.groundColor.g, l.groundColor.b, l.look.skyTop.r, l.look.skyTop.g,
                  l.look.skyTop.b});
    // A bool adds 0 or 1, which turns the sum into a count of levels.
    nights += l.look.night;
    snows += l.look.snow;
    // A level counts once however many of its patches are water.
    waters += std::any_of(l.patches.begin(), l.patches.end(), [](const PatchData& p) { return p.water; });
  }
  EXPECT_EQ(looks.size(), 10u);
  EXPECT_EQ(nights, 1);
  EXPECT_EQ(snows, 1);
  EXPECT_EQ(waters, 1);
  EXPECT_TRUE(levels.back().bay.reverse);
  EXPECT_FALSE(levels.back().traffic.empty());
  EXPECT_FALSE(levels.back().gates.empty());
}

TEST(ShippedContent, SixCarsWithAFreeStarterAndTheF1) {
  auto cars = CarCatalog::Load(kContent + "cars.json");
  // Fatal because cars[1] is read next. More than six cars would also pass.
  ASSERT_GE(cars.size(), 6u);
  // The free car is found by position, the second entry, so reordering cars.json can break this.
  EXPECT_EQ(cars[1].price, 0);
  int f1 = 0;
  for (const CarData& c : cars) {
    f1 += c.name == "F1";
    EXPECT_FALSE(c.recommendedLevels.empty()) << c.name;
  }
  EXPECT_EQ(f1, 1);
}

// A broken file names itself, the entry and the field.
struct BrokenCase {
  // A label for failure output only; the loaders never see it.
  const char* what;
  // Serves twice: as the stem of the file written and as the choice of loader.
  const char* file;  // "levels" or "cars"
  const char* json;
  // Text the error must contain. Levels and the items in their lists are counted from 1, but cars
  // from 0, so a bad price in the second car is reported as "car 1".
  const char* mentions;
};

// The numeric rows each aim at a different limit. 1e400 is too large for a double and fails as
// JSON, whereas 1e300 fits a double but not a float, so it parses and is refused at its field.
// 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer. 4294967297 is 2^32 + 1, which
// cut to 32 bits would become a plausible level 1.
const BrokenCase kBroken[] = {
    {"not JSON", "levels", "{\"levels\": [", "not valid JSON"},
    {"no list", "levels", "{}", "\"levels\""},
    {"missing time", "levels",
     R"({"levels":[{"name":"A","coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]]}]})",
     "level 1: field 'time': missing"},
    {"time as text", "levels",
     R"({"levels":[{"name":"A","time":"100","coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]]}]})",
     "level 1: field 'time': expected a number"},
    {"bay too narrow", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":1,"length":6},"waypoints":[[0,1]]}]})",
     "level 1, bay: field 'width'"},
    {"bad point", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]]}]})",
     "level 1, start: field 'at'"},
    {"unknown hurdle", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]],"hurdles":[{"kind":"cow","at":[1,1]}]}]})",
     "level 1, hurdles 1: field 'kind'"},
    {"no waypoints", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[]}]})",
     "field 'waypoints'"},
    {"negative price", "cars",
     R"({"cars":[{"name":"A","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"}},
                 {"name":"B","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":-5,"recommendedLevels":[1],"look":{"model":"car"}}]})",
     "car 1: field 'price'"},
    {"bad tuning", "cars",
     R"({"cars":[{"name":"A","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"},"tuning":{"mass":"heavy"}},
                 {"name":"B","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"}}]})",
     "car 0: field 'tuning'"},
    {"number beyond a double", "levels",
     R"({"levels":[{"name":"A","time":1e400,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]]}]})",
     "not valid JSON"},
    {"number beyond a float", "levels",
     R"({"levels":[{"name":"A","time":1e300,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]]}]})",
     "level 1: field 'time'"},
    {"point beyond a float", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,-1e300]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]]}]})",
     "level 1, start: field 'at'"},
    {"unknown prop", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]],"props":[{"kind":"crate","at":[1,1]},{"kind":"piano","at":[2,2]}]}]})",
     "level 1, props 2: field 'kind'"},
    {"wall without a length", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]],"walls":[{"at":[1,1]}]}]})",
     "level 1, walls 1: field 'length'"},
    {"water that is not yes or no", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]],"patches":[{"at":[1,1],"width":4,"length":4,"water":"deep"}]}]})",
     "level 1, patches 1: field 'water'"},
    {"sky colour out of range", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]],"look":{"skyTop":[0.1,0.2,7]}}]})",
     "level 1, look: field 'skyTop'"},
    {"sun below the horizon", "levels",
     R"({"levels":[{"name":"A","time":100,"coinReward":1,"start":{"at":[0,0]},"bay":{"at":[0,9],"width":3,"length":6},"waypoints":[[0,1]],"look":{"sunPitch":-20}}]})",
     "level 1, look: field 'sunPitch'"},
    {"whole number beyond 64 bits", "cars",
     R"({"cars":[{"name":"A","rank":18446744073709551615,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"}},
                 {"name":"B","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"}}]})",
     "car 0: field 'rank'"},
    {"level number that wraps", "cars",
     R"({"cars":[{"name":"A","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[4294967297],"look":{"model":"car"}},
                 {"name":"B","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"}}]})",
     "car 0: field 'recommendedLevels'"},
    {"tuning beyond a float", "cars",
     R"({"cars":[{"name":"A","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"},"tuning":{"mass":1e300}},
                 {"name":"B","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"}}]})",
     "car 0: field 'tuning'"},
    {"unknown model", "cars",
     R"({"cars":[{"name":"A","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"boat"}},
                 {"name":"B","rank":1,"acceleration":1,"handling":1,"brakes":1,"fuelCapacity":10,"price":0,"recommendedLevels":[1],"look":{"model":"car"}}]})",
     "car 0, look: field 'model'"},
};

// Only ContentError is caught, so an exception of another type leaves the loop and fails the test
// without trying the remaining rows.
TEST(BrokenContent, IsRefusedWithFileEntryAndField) {
  cs::test::TempDir dir("curbside-content");
  for (const BrokenCase& c : kBroken) {
    // Rows for the same catalogue share one path, and opening the stream truncates the file, so
    // nothing of the previous row remains.
    std::string path = (dir.path() / (std::string(c.file) + ".json")).string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path) << c.json;
    try {
      // Converted to std::string because comparing a const char* with a literal would compare
      // addresses, not text.
      if (std::string(c.file) == "levels")
        LevelCatalog::Load(path);
      else
        CarCatalog::Load(path);
      // Reached only when the loader did not throw. The failure is not fatal, so later rows still
      // run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      std::string message = e.what();
      // Looks for the whole path, not just the file name.
      EXPECT_NE(message.find(path), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.mentions), std::string::npos) << c.what << ": " << message;
    }
  }
}

// The inner catch checks the message and the outer macro checks the type, since EXPECT_THROW alone
// gives no access to the exception's text.
TEST(BrokenContent, MissingFileIsNamed) {
  EXPECT_THROW(
      {
        try {
          LevelCatalog::Load("/nonexistent/levels.json");
        } catch (const ContentError& e) {
          EXPECT_NE(std::string(e.what()).find("/nonexistent/levels.json"), std::string::npos);
          // Rethrown so that EXPECT_THROW sees it; swallowed here, it would count as nothing
          // thrown.
          throw;
        }
      },
      ContentError);
}

}  // namespace
}  // namespace game::test
