// The composition root: with BackEnds.cpp, the only place that picks the concrete back ends.
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/BackEnds.h"
#include "app/Desktop.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "app/StartFiles.h"
#include "app/Web.h"
#include "app/Window.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/LaunchTrace.h"
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/core/Paths.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/text/EnvironmentLocales.h"
#include "frontend/render/BrowserLocales.h"
#include "game/Game.h"

// Start-up runs from the checks that change nothing to the steps that write, and the first failure
// ends it. The exit code is 2 for a bad command line or a file it names, 3 when no display can be
// used and 1 for other start failures; after that it is the run's own result.
int main(int argc, char** argv) {
  std::string error;
  auto options = cs::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "curbside: %s\nTry 'curbside --help' for more information.\n", error.c_str());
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

  if (options->launchTrace) cs::LaunchTrace::Begin();
  cs::Log::SetDebug(options->debugLog);
  // What could stop the start is looked at before the data folder is touched, so that a start that
  // fails leaves the last run's log and files as they were.
  cs::StartFiles files;
  if (!cs::OpenStartFiles(*options, files, error)) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 2;
  }
  // Stays null in a headless run, which is also how the last statement picks the way to run.
  const cs::WindowPart* window = nullptr;
  if (!options->headless && !(window = cs::OpenWindowPart(error))) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 1;
  }
  if (window && !window->startVideo(error)) {
    std::fprintf(stderr,
                 "curbside: %s\n"
                 "curbside: the game plays in a window on a graphical desktop (X11 or Wayland); start it "
                 "from one, or over ssh with -X\n",
                 error.c_str());
    return cs::kNoDisplayExitCode;
  }
  cs::ContentSearch content = cs::FindContent(options->contentDir, cs::ExecutableDirectory());
  if (!content.found) {
    std::string searched;
    // Folders a and b are listed as " 'a', 'b'"; the leading space joins the list to "searched".
    for (auto& dir : content.searched) searched += (searched.empty() ? " '" : ", '") + dir.string() + "'";
    cs::Log::Error("no game content (a folder holding levels.json) was found; searched" + searched +
                   "; name the folder with --content DIR");
    return 1;
  }
  GameSetup setup;
  setup.dataDir = cs::DataDirectory(options->dataDir);
  // Before the log file, which a second copy would otherwise cut short under the first one.
  auto folderLock = cs::DataFolderLock::Take(setup.dataDir, error);
  // The lock is a local of main, so it lasts for the whole run. The log file and the engine are
  // declared after it and are therefore destroyed before it.
  if (!folderLock) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 1;
  }
  std::filesystem::path logPath = setup.dataDir / "curbside.log";
  cs::LogFile logFile(logPath);
  // The run calls this once its window is open or its first headless frame is done. It refers to
  // the local logFile, so it must not be called after main has returned.
  files.started = [&logFile] { logFile.Keep(); };
  cs::Log::Info(std::string("curbside ") + CURBSIDE_VERSION);
  cs::Log::Info("data directory: " + setup.dataDir.string());
  cs::Log::Info("log file: " + logPath.string());
  if (std::size_t strays = folderLock->strayTemporaries())
    cs::Log::Info("removed " + std::to_string(strays) +
                  " temporary file(s) that an earlier run left unfinished");
  setup.contentDir = *content.found;
  cs::LaunchTrace::Mark("log-and-paths");
  cs::Log::Info("content directory: " + setup.contentDir.string());
  setup.autoplay = options->autoplay;
  setup.soundsInBackground = !options->headless;
  setup.soundsHeard = !options->headless;
#ifdef __EMSCRIPTEN__
  setup.systemLocales = cs::BrowserLocales();
#else
  setup.systemLocales = cs::EnvironmentLocales();
#endif

  cs::Engine engine;
  // A window draws a fresh road and fresh bonuses each run; a script replays the same ones.
  std::uint32_t seed = options->seed       ? *options->seed
                       : options->headless ? cs::Engine::kDefaultSeed
                                           : std::random_device{}();
  // Seeded before the back ends and the game are set up, so any number they draw there follows the
  // seed too. The seed is logged even when it was picked at random, and --seed with that number
  // brings it back.
  engine.rng().seed(seed);
  cs::Log::Info("random seed: " + std::to_string(seed));
  if (options->headless) {
    cs::Log::Info("audio: none (headless run; sounds are only recorded)");
    setup.audio = std::make_unique<cs::RecordingBackend>(engine.clock());
  } else {
    // window cannot be null here: without --headless, a window part that failed to load has
    // already ended the start.
    setup.audio = window->makeSound();
  }
#ifdef __EMSCRIPTEN__
  cs::UseBrowserServices();
#endif
  // --ads off wins over the kind of run. The audio has to be in setup by now, because a setup
  // without any is given a silent recorder, and InstallGame needs the finished setup.
  ChooseBackEnds(engine, setup,
                 !options->ads       ? AdBackEnd::None
                 : options->headless ? AdBackEnd::Scripted
                                     : AdBackEnd::Desktop);
  if (!InstallGame(engine, setup, error)) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 1;
  }
  cs::LaunchTrace::Mark("content");
  return window ? window->run(*options, engine, setup.contentDir, files)
                : cs::RunHeadless(*options, engine, files);
}
