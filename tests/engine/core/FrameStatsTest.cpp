/*
 * Checks how FrameStats turns frame times into a summary and into a CSV file. Summarise works on
 * the times added so far and needs no open file. The CSV path runs Open, one Add per frame, then
 * Close, which is where a failed write is reported. The files live in a TempDir made by each test,
 * and the test that shrinks the process's file size limit does so in a child process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <string>

#include "engine/core/FrameStats.h"
#include "tests/support/TempDir.h"

namespace cs {
namespace {

TEST(FrameStats, SummarisesByNearestRankAndCountsTheSlowFrames) {
  FrameStats stats;
  EXPECT_EQ(stats.Summarise().frames, 0u);
  // 1..100 ms, shuffled: ranks are taken from the sorted times.
  for (int i = 0; i < 100; ++i) stats.Add({static_cast<double>((i * 37) % 100 + 1)});
  // 37 shares no factor with 100, so the loop added each of 1 to 100 once. Nearest rank then picks
  // a real sample: p95 of 100 frames is the 95th smallest, 95 ms, with no averaging between
  // neighbours.
  FrameStats::Summary s = stats.Summarise();
  EXPECT_EQ(s.frames, 100u);
  EXPECT_DOUBLE_EQ(s.median, 50.0);
  EXPECT_DOUBLE_EQ(s.p95, 95.0);
  EXPECT_DOUBLE_EQ(s.p99, 99.0);
  EXPECT_DOUBLE_EQ(s.max, 100.0);
  EXPECT_EQ(s.over50ms, 50u);  // 51..100; exactly 50 ms is not over
  EXPECT_EQ(FrameStats::Describe(s),
            "100 frames: median 50.0 ms, p95 95.0 ms, p99 99.0 ms, max 100.0 ms, 50 over 50 ms");

  FrameStats one;
  one.Add({7.5});
  EXPECT_DOUBLE_EQ(one.Summarise().p99, 7.5);
  EXPECT_DOUBLE_EQ(one.Summarise().median, 7.5);
}

TEST(FrameStats, WritesOneCsvRowPerFrameWithItsSplit) {
  test::TempDir dir("curbside-frame-stats");
  std::string path = (dir.path() / "f.csv").string();
  std::ofstream(path) << "an older, longer file that the new rows replace whole\n\n\n\n\n\n\n\n\n\n\n";
  {
    FrameStats stats;
    std::string error;
    ASSERT_TRUE(stats.Open(path, error)) << error;
    // The scale is left out here, so the 1.00 in the first row of the file is its default; the
    // next frame sets 0.65.
    stats.Add({16.5, 2.25, 1.0, 9.125, 4.0, 6.5, 9.875, true});
    stats.Add({8.0, 1.0, 0.0, 5.0, 2.0, 8.0, 0.0, false, 0.65f});
    EXPECT_TRUE(stats.Close(error)) << error;
  }
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all,
            "frame,total_ms,logic_ms,physics_ms,draw_ms,swap_ms,main_cpu_ms,driver_wait_ms,busy,scale\n"
            "1,16.500,2.250,1.000,9.125,4.000,6.500,9.875,1,1.00\n"
            "2,8.000,1.000,0.000,5.000,2.000,8.000,0.000,0,0.65\n");
}

// A FIFO used to block the windowed start, a folder or a missing one were written to silently.
TEST(FrameStats, OnlyARegularFileIsOpenedAndNeverBlocks) {
  test::TempDir dir("curbside-frame-stats-refused");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
  std::ofstream(dir.path() / "file") << "x";
  // The link's target is a regular file, so it is the link itself that has to be refused.
  std::filesystem::create_symlink(dir.path() / "file", dir.path() / "link");
  struct Case {
    std::filesystem::path path;
    const char* says;
  } cases[] = {
      {dir.path() / "fifo", "not a regular file"},
      {"/dev/full", "not a regular file"},
      {dir.path(), "it is a folder"},
      {dir.path() / "missing" / "f.csv", "No such file"},
      {dir.path() / "file" / "f.csv", "Not a directory"},
      {dir.path() / "link", "symbolic link"},
  };
  for (auto& c : cases) {
    FrameStats stats;
    std::string error;
    EXPECT_FALSE(stats.Open(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    EXPECT_FALSE(stats.writing());
  }
}

// A disk that fills up during the run used to lose the rows without a word.
TEST(FrameStats, ARowThatCannotBeWrittenFailsTheClose) {
  test::TempDir dir("curbside-frame-stats-full");
  std::string path = (dir.path() / "f.csv").string();
  // The child ignores SIGXFSZ because its default action would kill the process before a write
  // could return an error. A row is about 50 bytes, so 1000 rows go far past 4096. Exit code 2
  // means Open failed, 1 that Close did not report the error, 0 that it did.
  EXPECT_EXIT(
      {
        // The file may not grow past 4 kB: writes beyond fail as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FrameStats stats;
        std::string error;
        if (!stats.Open(path, error)) std::_Exit(2);
        for (int i = 0; i < 1000; ++i) stats.Add({16.5, 2.25, 1.0, 9.125, 4.0});
        bool failed = !stats.Close(error) && error.find("File too large") != std::string::npos;
        std::_Exit(failed ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace cs
