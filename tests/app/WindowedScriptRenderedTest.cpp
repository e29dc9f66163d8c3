#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/frontend/render/XvfbServer.h"
#include "tests/support/PictureFile.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

using namespace cs::test;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A script drives the game in its window as it drives a headless run, frame by frame on the real
// clock, and the frame statistics land in their CSV and, summed up, in the log.
TEST(WindowedScriptRendered, RunsEveryCommandInTheWindowAndWritesTheFrameTimes) {
  if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
  XvfbServer xvfb(1280, 720);
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  TempDir dir("curbside-windowed");
  std::filesystem::path csv = dir.path() / "frames.csv";
  std::ofstream(dir.path() / "s.txt") << "get scene\n"
                                         "wait 0.5\n"
                                         "get timescale\n"
                                         "window hide\n"
                                         "frames 2\n"
                                         "window show\n"
                                         "window spin\n"
                                         "frames 2\n"
                                         "screenshot "
                                      << (dir.path() / "in a window.png").string()
                                      << "\n"
                                         "screenshot\n"
                                         "quit\n";
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  GameRun run = RunGame("--data-dir '" + dir.path().string() +
                        "' --ads off --no-vsync --render-scale 0.75 --frame-stats '" + csv.string() +
                        "' --script '" + (dir.path() / "s.txt").string() + "'");
  EXPECT_EQ(run.out,
            "Start\n1\nerror: line 7: usage: window hide|show\nerror: line 10: usage: screenshot FILE\n");
  EXPECT_EQ(run.exitCode, 1);
  SDL_Surface* shot = LoadPicture(dir.path() / "in a window.png");
  ASSERT_NE(shot, nullptr) << "the script's screenshot";
  EXPECT_EQ(shot->w, 1280);
  SDL_FreeSurface(shot);

  std::istringstream rows(ReadAll(csv));
  std::string header;
  std::getline(rows, header);
  EXPECT_EQ(header,
            "frame,total_ms,logic_ms,physics_ms,draw_ms,swap_ms,main_cpu_ms,driver_wait_ms,busy,scale");
  double total = 0;
  int frames = 0, busy = 0;
  for (std::string row; std::getline(rows, row); ++frames) {
    std::vector<double> cells;
    std::istringstream fields(row);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(std::stod(cell));
    ASSERT_EQ(cells.size(), 10u) << row;
    EXPECT_EQ(cells[0], frames + 1);
    double phases = cells[2] + cells[3] + cells[4] + cells[5];
    EXPECT_GE(cells[1], phases - 0.01) << row;
    // The main thread's CPU and its wait split the frame's work: the phases and no more than the frame.
    EXPECT_GT(cells[6], 0.0) << row;
    EXPECT_GE(cells[7], 0.0) << row;
    EXPECT_GE(cells[6] + cells[7], phases - 0.05) << row;
    EXPECT_LE(cells[6] + cells[7], cells[1] + 0.05) << row;
    EXPECT_TRUE(cells[8] == 0 || cells[8] == 1) << row;
    if (frames == 0) EXPECT_EQ(cells[8], 1) << "the first frame builds the start scene";
    EXPECT_DOUBLE_EQ(cells[9], 0.75) << row;
    busy += static_cast<int>(cells[8]);
    total += cells[1];
  }
  EXPECT_LT(busy, frames) << "the frames of the wait load nothing";
  // The half-second wait ran on the real clock, so its frames cover at least that long.
  EXPECT_GE(total, 500.0);
  EXPECT_GE(frames, 4);
  EXPECT_NE(ReadAll(dir.path() / "curbside.log").find("frame times: "), std::string::npos);
}

}  // namespace
