#include "app/Headless.h"

#include <fstream>
#include <iostream>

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
  StartGame(engine);
  engine.Step();
  if (options.script.empty()) {
    while (!engine.quitRequested()) engine.Step();
    return 0;
  }
  ScriptRunner runner(engine, std::cout);
  AddEngineCommands(runner);
  AddGameCommands(runner);
  if (options.script == "-") return runner.Run(std::cin);
  std::ifstream file(options.script);
  if (!file) {
    Log::Error("cannot read the script " + options.script);
    return 2;
  }
  return runner.Run(file);
}

}  // namespace cs
