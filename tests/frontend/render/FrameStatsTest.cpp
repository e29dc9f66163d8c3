/*
 * Checks the two outputs of FrameStats: the summary of the collected frame times, and the CSV file
 * written when a path is given.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/render/FrameStats.h"
#include "tests/support/TempDir.h"

namespace cs {
namespace {

TEST(FrameStats, SummarisesByNearestRankAndCountsTheSlowFrames) {
  FrameStats stats("");
  EXPECT_EQ(stats.Summarise().frames, 0u);
  // 1..100 ms, shuffled: ranks are taken from the sorted times.
  for (int i = 0; i < 100; ++i) stats.Add({static_cast<double>((i * 37) % 100 + 1)});
  // Nearest rank picks a time that occurred and does not interpolate: of 100 sorted times the
  // median is the 50th, 50 ms rather than 50.5, and p95 is the 95th.
  FrameStats::Summary s = stats.Summarise();
  EXPECT_EQ(s.frames, 100u);
  EXPECT_DOUBLE_EQ(s.median, 50.0);
  EXPECT_DOUBLE_EQ(s.p95, 95.0);
  EXPECT_DOUBLE_EQ(s.p99, 99.0);
  EXPECT_DOUBLE_EQ(s.max, 100.0);
  EXPECT_EQ(s.over50ms, 50u);  // 51..100; exactly 50 ms is not over
  EXPECT_EQ(FrameStats::Describe(s),
            "100 frames: median 50.0 ms, p95 95.0 ms, p99 99.0 ms, max 100.0 ms, 50 over 50 ms");

  FrameStats one("");
  // With a single frame, every rank falls on that frame.
  one.Add({7.5});
  EXPECT_DOUBLE_EQ(one.Summarise().p99, 7.5);
  EXPECT_DOUBLE_EQ(one.Summarise().median, 7.5);
}

TEST(FrameStats, WritesOneCsvRowPerFrameWithItsSplit) {
  test::TempDir dir("curbside-frame-stats");
  std::string path = (dir.path() / "f.csv").string();
  {
    // The inner scope destroys the stats, and so finishes the file, before it is read back.
    FrameStats stats(path);
    ASSERT_TRUE(stats.writing());
    stats.Add({16.5, 2.25, 1.0, 9.125, 4.0});
    stats.Add({8.0, 1.0, 0.0, 5.0, 2.0});
  }
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all,
            "frame,total_ms,logic_ms,physics_ms,draw_ms,swap_ms\n"
            "1,16.500,2.250,1.000,9.125,4.000\n"
            "2,8.000,1.000,0.000,5.000,2.000\n");
  // The missing folder is not created; the object merely reports that it is not writing.
  EXPECT_FALSE(FrameStats((dir.path() / "missing" / "f.csv").string()).writing());
}

}  // namespace
}  // namespace cs
