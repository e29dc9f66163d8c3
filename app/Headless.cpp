#include "app/Headless.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/BackEnds.h"
#include "app/Options.h"
#include "engine/automation/EngineCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"

namespace cs {

int RunHeadless(const Options& options, Engine& engine) {
  // No desktop to open addresses on: say which one a button asked for instead.
  Application::SetUrlOpener([](const std::string& url) { Log::Info("OpenURL " + url); });
  std::ifstream file;
  if (options.script != "-") {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(options.script, ec)) {
      Log::Error("cannot read the script " + options.script + ": it is a folder");
      return 2;
    }
    file.open(options.script);
    if (!file) {
      Log::Error("cannot read the script " + options.script);
      return 2;
    }
  }
  StartGame(engine);
  engine.Step();
  ScriptRunner runner(engine, std::cout);
  AddEngineCommands(runner);
  AddGameCommands(runner);
  AddBackEndCommands(engine, runner);
  int result = runner.Run(options.script == "-" ? std::cin : file);
  if (file.bad()) {
    Log::Error("the script " + options.script + " could not be read to its end");
    return 2;
  }
  return result;
}

}  // namespace cs
