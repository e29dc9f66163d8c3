/*
 * Checks the analytics log as it lands on disk, with one JSON object on each line. The tests send
 * events through JsonLinesAnalytics, then read the file back and compare names, sessions and
 * order. The fixture supplies an empty folder and an engine, though only the first test registers
 * the log as an engine system; the others construct it directly. The later tests cover the size
 * cap and paths that must not or cannot be written.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/analytics/JsonLinesAnalytics.h"

using namespace cs;

namespace {

// Parsing throws on a cut or malformed line, so reading also checks that each line is whole. A
// file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> out;
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  JsonLinesAnalyticsTest() {
    std::filesystem::create_directories(dir);
    std::filesystem::remove(file);
  }
  ~JsonLinesAnalyticsTest() override { std::filesystem::remove_all(dir); }
  // The process id keeps test programs running at the same time out of each other's folder. This
  // member must stay above the file path, which is built from it.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("cs-analytics-" + std::to_string(::getpid()));
  std::filesystem::path file = dir / "analytics.jsonl";
  Engine engine;
};

TEST_F(JsonLinesAnalyticsTest, EventsBecomeLinesWhileCollecting) {
  auto& analytics = engine.AddSystem<JsonLinesAnalytics>(file, "s1");
  EXPECT_EQ(Analytics::Current(), &analytics);
  // Moves engine time off zero, so the time in the first line can be told from a default value.
  engine.RunFor(1.5);
  analytics.LogEvent("level_loading_2");
  analytics.LogEvent("Menu", "coins", -800);
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("dropped");
  analytics.SetAnalyticsCollectionEnabled(true);
  // The byte 0xff never occurs in valid UTF-8, and a strict JSON writer refuses such a string. The
  // event must still give a line that parses, with the readable start of its name intact.
  analytics.LogEvent(std::string("bad\xff utf8"));

  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  // The time is copied from the line itself, so this comparison pins down the exact set of keys;
  // the value is checked just below.
  EXPECT_EQ(lines[0],
            (nlohmann::json{{"time", lines[0]["time"]}, {"session", "s1"}, {"name", "level_loading_2"}}));
  EXPECT_NEAR(lines[0]["time"].get<double>(), 1.5, 0.02);
  EXPECT_EQ(lines[1]["parameter"], (nlohmann::json{{"name", "coins"}, {"value", -800}}));
  EXPECT_FALSE(lines[0].contains("parameter"));
  EXPECT_EQ(lines[2]["name"].get<std::string>().substr(0, 3), "bad");
}

TEST_F(JsonLinesAnalyticsTest, NextRunAppendsUnderItsOwnSession) {
  // The temporary is destroyed at the end of the statement, so the first session is over before
  // the second opens the same file.
  JsonLinesAnalytics(file, "s1").LogEvent("a");
  JsonLinesAnalytics(file, "s2").LogEvent("b");
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["session"], "s1");
  EXPECT_EQ(lines[1]["session"], "s2");
}

TEST_F(JsonLinesAnalyticsTest, PastItsCapTheFileMovesAsideAndOnlyOneOlderFileIsKept) {
  const std::filesystem::path older = dir / "analytics.jsonl.1";
  const std::uintmax_t cap = 300;
  {
    // The inner scope ends this session before the files are read and measured.
    JsonLinesAnalytics analytics(file, "s1", cap);
    for (int i = 0; i < 12; ++i) analytics.LogEvent("event_" + std::to_string(i));
  }
  // Every line is in one of the two files, in order, none cut; neither file grew far past the cap.
  auto current = ReadLines(file);
  auto previous = ReadLines(older);
  ASSERT_FALSE(previous.empty());
  EXPECT_LE(std::filesystem::file_size(file), cap);
  // The extra 100 bytes leave room for a line that carries the file past its cap before it is
  // moved.
  EXPECT_LT(std::filesystem::file_size(older), cap + 100);
  EXPECT_EQ(current.back()["name"], "event_11");
  // The two files must join without a gap. If the current one holds 5 lines, event_7 to event_11,
  // the older one has to end with event_6.
  EXPECT_EQ(previous.back()["name"].get<std::string>(),
            "event_" + std::to_string(11 - static_cast<int>(current.size())));

  // A later run that finds the file already full starts a new one at once.
  std::filesystem::resize_file(file, cap);
  JsonLinesAnalytics(file, "s2", cap).LogEvent("fresh");
  auto fresh = ReadLines(file);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0]["session"], "s2");
  // The resized file was exactly the cap long, so this size shows that it took the older file's
  // place.
  EXPECT_EQ(std::filesystem::file_size(older), cap);
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl.2"));
}

// As every other file of the data folder: a link is not followed out of it, and a FIFO neither
// holds the start nor swallows the events.
TEST_F(JsonLinesAnalyticsTest, OnlyARegularFileIsWrittenNeverThroughALinkOrIntoAFifo) {
  Log::SetQuiet(true);
  const std::filesystem::path victim = dir / "victim";
  std::ofstream(victim) << "precious\n";
  std::filesystem::create_symlink(victim, file);
  {
    // Started before the log object is built, so a warning from its constructor is caught too.
    LogCapture log;
    JsonLinesAnalytics(file, "s").LogEvent("a");
    EXPECT_TRUE(log.Contains("is a symbolic link")) << (log.Lines().empty() ? "" : log.Lines()[0]);
  }
  std::ifstream in(victim);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "precious\n");

  // Removes the link itself and not its target, freeing the name for the FIFO.
  std::filesystem::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  // A reader on the other end, so that a writer that opens it does not block the test itself.
  int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    LogCapture log;
    JsonLinesAnalytics(file, "s").LogEvent("a");
    EXPECT_TRUE(log.Contains("is not a regular file"));
  }
  char byte;
  // With no writer left and nothing buffered, read returns 0. A written event would give 1, and a
  // writer still holding the FIFO open would give -1.
  EXPECT_EQ(::read(reader, &byte, 1), 0) << "an event went into the FIFO";
  ::close(reader);
  // The FIFO is left in place, not replaced by a regular file.
  EXPECT_EQ(std::filesystem::status(file).type(), std::filesystem::file_type::fifo);
}

TEST_F(JsonLinesAnalyticsTest, UnwritableFileWarnsOnceAndGoesOn) {
  LogCapture log;
  Log::SetQuiet(true);
  // The parent folder is never created, so the file cannot be opened. Two events follow, to show
  // that the warning is not repeated for each.
  JsonLinesAnalytics analytics(dir / "missing-folder" / "analytics.jsonl", "s");
  analytics.LogEvent("a");
  analytics.LogEvent("b");
  int warnings = 0;
  for (auto& line : log.Lines()) warnings += line.find("cannot write") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
