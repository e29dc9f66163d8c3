// The cost of writing the preferences file, which happens at the end of every frame that changed it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"

using namespace cs;

namespace {

// Changes one of 100 keys (a third of each type) and saves: the full atomic write with its flushes.
void BM_SaveHundredKeys(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "curbside-prefs-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    PrefsStore store(dir / "prefs.json");
    for (int i = 0; i < 100; ++i) {
      std::string key = "Key_" + std::to_string(i);
      if (i % 3 == 0)
        PlayerPrefs::SetInt(key, i * 1000);
      else if (i % 3 == 1)
        PlayerPrefs::SetFloat(key, i * 0.37f);
      else
        PlayerPrefs::SetString(key, "value of " + key);
    }
    std::int32_t n = 0;
    for (auto _ : state) {
      PlayerPrefs::SetInt("Key_0", ++n);
      if (!store.Save()) state.SkipWithError("save failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveHundredKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
