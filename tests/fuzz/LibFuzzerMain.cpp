// The entry points of the fuzzing program (built with -fsanitize=fuzzer when CURBSIDE_FUZZ is on).
// CURBSIDE_FUZZ_TARGET names the loader a run drives; "list" prints each name with its longest
// input, "seeds:NAME" the places of a target's starting inputs, and both then stop.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {
const cs::fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("CURBSIDE_FUZZ_TARGET");
  if (name && std::strcmp(name, "list") == 0) {
    for (const auto& t : cs::fuzz::Targets()) std::printf("%s %zu\n", t.name, t.maxLength);
    std::exit(0);
  }
  if (name && std::strncmp(name, "seeds:", 6) == 0) {
    if (const auto* t = cs::fuzz::FindTarget(name + 6))
      for (const auto& place : cs::fuzz::SeedFolders(*t, CURBSIDE_SOURCE_DIR))
        std::printf("%s\n", place.c_str());
    std::exit(0);
  }
  target = name ? cs::fuzz::FindTarget(name) : nullptr;
  if (!target) {
    std::fprintf(stderr,
                 "set CURBSIDE_FUZZ_TARGET to one of the targets (CURBSIDE_FUZZ_TARGET=list names them)\n");
    std::exit(2);
  }
  // Loaders log every refusal; over millions of inputs that is gigabytes, and a fault shows
  // through the sanitizer's report, not the log.
  cs::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  target->run({data, size});
  return 0;
}
