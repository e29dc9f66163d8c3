/*
 * Checks what a log line looks like and which files a run leaves behind. Log::Printable escapes
 * and caps the text. A LogFile receives what the static Log calls write while it is alive, and
 * only its Keep call replaces the log of the run before. The file tests end the LogFile's life
 * before they read the file back with ReadLines. Quiet and debug are set through static calls, so
 * a test that turns them on turns them off again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "tests/support/TempDir.h"

using namespace cs;

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LogTest, LinesAreEscapedToPrintableUtf8) {
  struct Case {
    const char* name;
    std::string raw, logged;
  };
  // The control byte case gives its length, 13, because a plain literal would end at the NUL.
  // Broken UTF-8 is escaped byte by byte, so the three bytes of a surrogate become three escapes.
  const Case cases[] = {
      {"plain text stays", "level 3 loaded", "level 3 loaded"},
      {"UTF-8 stays", "Zurück … 😀", "Zurück … 😀"},
      {"line breaks and tabs are spelled", "a\nb\r\tc", "a\\nb\\r\\tc"},
      {"other control bytes", std::string("nul\0bell\adel\x7f", 13), "nul\\x00bell\\x07del\\x7F"},
      {"a stray byte", "bad\xff!", "bad\\xFF!"},
      {"a cut sequence", "cut\xC3", "cut\\xC3"},
      {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Log::Printable(c.raw), c.logged);
  }
}

TEST(LogTest, ALongLineIsCutWithoutSplittingACharacter) {
  std::string raw(Log::kMaxLineBytes - 1, 'a');
  raw += "é and more";  // the two bytes of é do not fit in the cap
  std::string logged = Log::Printable(raw);
  // One byte is left under the cap and é needs two, so the cut comes before it: the 2 bytes of é
  // and the 9 after it make the 11 reported.
  EXPECT_EQ(logged, std::string(Log::kMaxLineBytes - 1, 'a') + " [... 11 more bytes]");

  std::string binary(Log::kMaxLineBytes, '\x01');  // each byte grows to four when escaped
  logged = Log::Printable(binary);
  // The cap holds for the escaped text, so only a quarter of the raw bytes fit; the 32 leaves room
  // for the note about the rest.
  EXPECT_LE(logged.size(), Log::kMaxLineBytes + 32);
  EXPECT_EQ(logged.substr(0, 8), "\\x01\\x01");
  EXPECT_NE(logged.find(" [... " + std::to_string(Log::kMaxLineBytes * 3 / 4) + " more bytes]"),
            std::string::npos)
      << logged.substr(logged.size() - 40);
}

TEST(LogTest, TheFileStampsEachLineKeepsThePreviousRunAndLeavesDebugOutUnlessAsked) {
  test::TempDir temp("curbside-log");
  const auto path = temp.path() / "curbside.log";
  Log::SetQuiet(true);
  {
    LogFile file(path);
    Log::Info("first run");
    // The line above was logged before Keep and still has to reach the file.
    file.Keep();
  }
  {
    LogCapture capture;
    LogFile file(path);
    Log::Info("second run");
    file.Keep();
    Log::Debug("noise");
    Log::Warning("raw\nbytes\xff");
    Log::SetDebug(true);
    Log::Debug("asked for");
    Log::SetDebug(false);
    EXPECT_TRUE(capture.Contains("noise")) << "captures see debug lines always";
  }
  Log::SetQuiet(false);

  auto previous = ReadLines(temp.path() / "curbside.log.1");
  ASSERT_EQ(previous.size(), 1u);
  EXPECT_NE(previous[0].find("first run"), std::string::npos);

  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (info|warning|debug): .*)");
  for (auto& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
  EXPECT_NE(lines[0].find("info: second run"), std::string::npos);
  EXPECT_NE(lines[1].find("warning: raw\\nbytes\\xFF"), std::string::npos);
  EXPECT_NE(lines[2].find("debug: asked for"), std::string::npos);

  // A third run replaces the older file: one previous log is kept, not a growing pile.
  { LogFile(path).Keep(); }
  EXPECT_NE(ReadLines(temp.path() / "curbside.log.1")[0].find("second run"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "curbside.log.2"));
}

// Two starts that failed (no display, say) used to move the last real run's log out of the way.
TEST(LogTest, AStartThatIsNeverKeptLeavesTheLogsAsTheyWere) {
  test::TempDir temp("curbside-log-failed");
  const auto path = temp.path() / "curbside.log";
  Log::SetQuiet(true);
  {
    LogFile file(path);
    Log::Info("the real run");
    file.Keep();
  }
  // Only one previous log is kept, so a first wrongful move would shift the real run to .1 and a
  // second would push it out altogether.
  for (int start = 0; start < 2; ++start) {
    LogFile file(path);
    Log::Error("no display");
  }
  Log::SetQuiet(false);
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("the real run"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "curbside.log.1"));
}

}  // namespace
