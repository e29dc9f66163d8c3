#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace cs {
class AudioBackend;
class Engine;
class ScriptRunner;
}  // namespace cs

// How the game is put together for one process: where its files are and which back ends it uses.
struct GameSetup {
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  std::unique_ptr<cs::AudioBackend> audio;  // null: a silent recording back end
  // Which ad network serves the ad manager: none (no manager at all), the desktop one that draws
  // test ads, or the scripted one that automation fills and closes on command.
  enum class Ads { None, Desktop, Scripted } ads = Ads::Scripted;
  bool autoplay = false;
};

// Adds the engine services the game runs on (preferences, physics, input, UI events, tweens,
// audio, downloads) and registers the three scenes in build order. Returns false, with the reason
// in `error`, when the game's content cannot be loaded.
bool InstallGame(cs::Engine& engine, GameSetup& setup, std::string& error);

// Opens the start scene.
void StartGame(cs::Engine& engine);

// The game's own automation commands, on top of the engine's.
void AddGameCommands(cs::ScriptRunner& runner);
