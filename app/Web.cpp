#ifdef __EMSCRIPTEN__
#include "app/Web.h"

#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/BackEnds.h"
#include "engine/automation/EngineCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DurableFile.h"
#include "frontend/render/FrameLoop.h"
#include "game/Game.h"

namespace cs {
namespace {

// What the browser's callbacks reach: they come in from outside any C++ frame.
struct Page {
  FrameLoop* loop = nullptr;
  std::ostringstream out;
  std::unique_ptr<ScriptRunner> runner;
  std::string reply;
};
Page& ThePage() {
  static Page page;
  return page;
}

}  // namespace

void UseBrowserServices() {
  Application::SetUrlOpener([](const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  });
  // The page's pre-js copies the folder to IndexedDB; a headless run under Node has none to call.
  SetAfterDurableWrite([] {
    EM_ASM({
      if (Module['curbsideKeepSaves']) Module['curbsideKeepSaves']();
    });
  });
}

void RunInBrowser(Engine& engine, FrameLoop& loop) {
  Page& page = ThePage();
  page.loop = &loop;
  page.runner = std::make_unique<ScriptRunner>(engine, page.out);
  AddEngineCommands(*page.runner);
  AddGameCommands(*page.runner);
  AddBackEndCommands(engine, *page.runner);
  // A command that waits runs its frames at once, as a script does in a window.
  page.runner->SetFrameStep([&engine, &loop] {
    if (!loop.RunFrame()) engine.RequestQuit();
  });
  // What the caller holds on its stack stays: the browser's loop takes over without unwinding it.
  emscripten_set_main_loop(
      [] {
        if (!ThePage().loop->RunFrame()) emscripten_cancel_main_loop();
      },
      0, true);
  __builtin_unreachable();
}

}  // namespace cs

extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_command(const char* line) {
  cs::Page& page = cs::ThePage();
  if (!page.runner) return "error: the game has not started yet";
  page.out.str("");
  page.runner->Execute(line);
  page.reply = page.out.str();
  return page.reply.c_str();
}
#endif
