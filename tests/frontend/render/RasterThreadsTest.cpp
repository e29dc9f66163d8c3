/*
 * Checks which CPUs SpreadRasterThreads leaves each thread of this process on, by running live
 * threads under chosen names and reading their affinity masks back from the kernel. Each test
 * first records the mask its own thread starts with, which the named threads inherit, and compares
 * against it afterwards. The named threads spin until their holder is destroyed, so their ids stay
 * valid while the masks are read.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "frontend/render/RasterThreads.h"

namespace cs {
namespace {

// CPU numbers come out in ascending order; a tid of 0 means the calling thread, and a failed query
// gives an empty list.
std::vector<int> Cpus(pid_t tid) {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (sched_getaffinity(tid, sizeof set, &set) != 0) return cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

// Threads named as the driver names its own, each waiting until the test is done with it.
class NamedThreads {
 public:
  // tids_ has its full size before any thread starts, so each thread writes its own slot without
  // moving the others. Waiting for ready_ guarantees that every name and id is set before a test
  // looks.
  explicit NamedThreads(const std::vector<std::string>& names) : tids_(names.size()) {
    for (std::size_t i = 0; i < names.size(); ++i)
      threads_.emplace_back([this, i, name = names[i]] {
        pthread_setname_np(pthread_self(), name.c_str());
        tids_[i] = static_cast<pid_t>(syscall(SYS_gettid));
        ++ready_;
        while (!done_) std::this_thread::yield();
      });
    while (ready_ < static_cast<int>(names.size())) std::this_thread::yield();
  }
  ~NamedThreads() {
    // Must come before the joins, or they would wait forever on spinning threads.
    done_ = true;
    for (auto& t : threads_) t.join();
  }
  pid_t tid(std::size_t i) const { return tids_[i]; }

 private:
  std::vector<pid_t> tids_;
  std::vector<std::thread> threads_;
  std::atomic<int> ready_{0};
  std::atomic<bool> done_{false};
};

TEST(RasterThreads, PinsEachToItsOwnCpuAndLeavesOtherThreadsAlone) {
  const std::vector<int> allowed = Cpus(0);
  if (allowed.size() < 2) GTEST_SKIP() << "needs 2 CPUs";
  NamedThreads threads({"llvmpipe-1", "audio", "llvmpipe-0"});
  EXPECT_EQ(SpreadRasterThreads(), 2);
  // CPUs follow the number in the name, not creation order: llvmpipe-0, started last, gets the
  // first allowed CPU.
  EXPECT_EQ(Cpus(threads.tid(2)), std::vector<int>{allowed[0]});
  EXPECT_EQ(Cpus(threads.tid(0)), std::vector<int>{allowed[1]});
  EXPECT_EQ(Cpus(threads.tid(1)), allowed);
  EXPECT_EQ(Cpus(0), allowed);
}

TEST(RasterThreads, LeavesThemToTheSchedulerWhenPinningCannotHelp) {
  const std::vector<int> allowed = Cpus(0);
  std::vector<std::string> more;  // more threads than CPUs: some must share one anyway
  // The inclusive bound makes one extra: 4 allowed CPUs give llvmpipe-0 to llvmpipe-4.
  for (std::size_t i = 0; i <= allowed.size(); ++i) more.push_back("llvmpipe-" + std::to_string(i));
  const std::vector<std::vector<std::string>> cases = {
      more,
      {"llvmpipe-0"},                // a lone thread has nobody to queue behind
      {"llvmpipe-0", "llvmpipe-2"},  // not one context's threads numbered from 0
      {"llvmpipe-0", "llvmpipe-0"},
      {"llvmpipe-x", "llvmpipe-"},
  };
  for (const auto& names : cases) {
    // Scoped to the iteration, so one case's threads are joined before the next case starts its
    // own.
    NamedThreads threads(names);
    EXPECT_EQ(SpreadRasterThreads(), 0) << names.size() << " threads, the first " << names[0];
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(Cpus(threads.tid(i)), allowed);
  }
}

}  // namespace
}  // namespace cs
