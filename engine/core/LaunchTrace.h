#pragma once
#include <string_view>

namespace cs {

// Time stamps of the start-up steps, for `curbside --launch-trace`: when on, each Mark prints
// "launch STEP SECONDS MS" to standard output, SECONDS on the monotonic clock (which a parent that
// started the process shares, so it can add the time before main) and MS since the trace began.
class LaunchTrace {
 public:
  static void Begin();  // turns it on; the first stamp is "main"
  static bool on();
  static void Mark(std::string_view step);
};

}  // namespace cs
