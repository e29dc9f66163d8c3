#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/gameservices/Catalogue.h"
#include "sdk/gameservices/GameServices.h"

namespace cs {
class Engine;
class ScriptRunner;
}  // namespace cs

// How the game is put together for one process: where its files are and the back ends it runs
// on. The program that runs the game chooses the back ends (app/BackEnds.h); the game only
// knows their interfaces.
struct GameSetup {
  using GameServicesFactory =
      std::function<std::unique_ptr<cs::gameservices::GameServices>(cs::gameservices::Catalogue)>;

  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  std::unique_ptr<cs::AudioBackend> audio;        // required
  std::unique_ptr<cs::ads::AdNetwork> adNetwork;  // null: no ad manager at all
  std::unique_ptr<cs::Analytics> analytics;       // null: events go nowhere
  // Made with the game's achievements and leaderboards from content; null: no game services.
  GameServicesFactory gameServices;
  bool autoplay = false;
  // A window: the sounds are made on a worker thread while it opens, and each plays once it is
  // made; otherwise a sound is made when it is first needed, so that runs replay alike.
  bool soundsInBackground = false;
  // False when no sound device will ever play them (a headless run): see ClipBank::SetHeard.
  bool soundsHeard = true;
  // The system's preferred locales, most wanted first ("de_DE", "pt-BR"): the language when the
  // player has chosen none.
  std::vector<std::string> systemLocales;
};

// Adds the engine services the game runs on (preferences, physics, input, UI events, tweens,
// audio, downloads) and the chosen back ends, and registers the three scenes in build order.
// Returns false, with the reason in `error`, when the game's content cannot be loaded.
bool InstallGame(cs::Engine& engine, GameSetup& setup, std::string& error);

// Opens the start scene.
void StartGame(cs::Engine& engine);

// The game's own automation commands, on top of the engine's.
void AddGameCommands(cs::ScriptRunner& runner);
