// The composition root: with BackEnds.cpp, the only place that picks the concrete back ends.
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/BackEnds.h"
#include "app/Desktop.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/DataFolderLock.h"
#include "frontend/audio/SdlMixerBackend.h"
#include "game/Game.h"

namespace {

// The log file in the data directory, beside standard error.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& path) : out_(path, std::ios::trunc) {
    sink_ = cs::Log::AddSink([this](cs::Log::Level, std::string_view line) {
      out_ << line << '\n';
      out_.flush();
    });
  }
  ~LogFile() { cs::Log::RemoveSink(sink_); }

 private:
  std::ofstream out_;
  int sink_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = cs::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "curbside: %s\n%s", error.c_str(), cs::UsageText());
    return 2;
  }
  if (options->help) {
    std::fputs(cs::UsageText(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("curbside %s\n", CURBSIDE_VERSION);
    return 0;
  }

  GameSetup setup;
  setup.dataDir = cs::DataDirectory(options->dataDir);
  // Before the log file, which a second copy would otherwise cut short under the first one.
  auto folderLock = cs::DataFolderLock::Take(setup.dataDir, error);
  if (!folderLock) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 1;
  }
  setup.contentDir = cs::ContentDirectory(options->contentDir);
  setup.autoplay = options->autoplay;

  LogFile logFile(setup.dataDir / "curbside.log");
  cs::Log::Info("data directory: " + setup.dataDir.string());
  cs::Log::Info("content directory: " + setup.contentDir.string());

  cs::Engine engine;
  // A window draws a fresh road and fresh bonuses each run; a script replays the same ones.
  std::uint32_t seed = options->seed       ? *options->seed
                       : options->headless ? cs::Engine::kDefaultSeed
                                           : std::random_device{}();
  engine.rng().seed(seed);
  cs::Log::Info("random seed: " + std::to_string(seed));
  if (options->headless)
    setup.audio = std::make_unique<cs::RecordingBackend>(engine.clock());
  else
    setup.audio = std::make_unique<cs::SdlMixerBackend>();
  ChooseBackEnds(engine, setup,
                 !options->ads       ? AdBackEnd::None
                 : options->headless ? AdBackEnd::Scripted
                                     : AdBackEnd::Desktop);
  if (!InstallGame(engine, setup, error)) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 1;
  }
  return options->headless ? cs::RunHeadless(*options, engine) : cs::RunDesktop(*options, engine);
}
