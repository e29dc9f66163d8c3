/*
 * Starts the game without a window and steps it once, so the start scene is up before the script's
 * first command, then runs the script to its end and returns its result.
 */
#include "app/Headless.h"

#include <iostream>

#include "app/BackEnds.h"
#include "app/Options.h"
#include "app/StartFiles.h"
#include "engine/automation/EngineCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"

namespace cs {

int RunHeadless(const Options& options, Engine& engine, StartFiles& files) {
  // No desktop to open addresses on: say which one a button asked for instead.
  Application::SetUrlOpener([](const std::string& url) { Log::Info("OpenURL " + url); });
  StartGame(engine);
  engine.Step();
  files.started();
  ScriptRunner runner(engine, std::cout);
  AddEngineCommands(runner);
  AddGameCommands(runner);
  AddBackEndCommands(engine, runner);
  int result = runner.Run(*files.script);
  // A read that fails also ends the commands, so a cut-off script would otherwise pass for a
  // complete one.
  if (files.script->bad()) {
    Log::Error("the script " + options.script + " could not be read to its end");
    return 2;
  }
  return result;
}

}  // namespace cs
