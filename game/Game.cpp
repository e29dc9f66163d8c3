#include "game/Game.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/net/WebRequests.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/StartScene.h"

using namespace cs;

bool InstallGame(Engine& engine, GameSetup& setup, std::string& error) {
  (void)error;
  engine.AddSystem<PrefsStore>(setup.dataDir / "prefs.json");
  engine.AddSystem<InputSystem>();
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<EventSystem>();
  if (!setup.audio) setup.audio = std::make_unique<RecordingBackend>(engine.clock());
  engine.AddSystem<AudioSystem>(std::move(setup.audio));
  engine.AddSystem<WebRequests>();

  engine.RegisterScene({kStartScene, BuildStartScene, nullptr});
  return true;
}

void StartGame(Engine& engine) {
  engine.LoadScene(0);
}

void AddGameCommands(ScriptRunner&) {}
