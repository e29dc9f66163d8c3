/*
 * Fills the back-end slots of a GameSetup, whose dataDir the caller must already have set because
 * the file paths are built from it, and gives an automation runner the ad commands when the engine
 * holds a scripted network.
 */
#include "app/BackEnds.h"

#include <cstdio>
#include <random>

#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "sdk/ads/ScriptedAdNetwork.h"
#include "sdk/analytics/JsonLinesAnalytics.h"
#include "sdk/gameservices/LocalGameServices.h"

namespace {
std::string NewSessionId() {
  std::random_device device;
  char id[17];
  // Two 32-bit values at eight hex digits each make 16 characters, and the 17th holds the
  // terminating zero.
  std::snprintf(id, sizeof id, "%08x%08x", device(), device());
  return id;
}
}  // namespace

void AddBackEndCommands(cs::Engine& engine, cs::ScriptRunner& runner) {
  if (auto* network = engine.GetSystem<cs::ads::ScriptedAdNetwork>())
    cs::ads::AddAdCommands(runner, *network);
}

void ChooseBackEnds(cs::Engine& engine, GameSetup& setup, AdBackEnd ads) {
  if (!setup.audio) setup.audio = std::make_unique<cs::RecordingBackend>(engine.clock());
  if (ads == AdBackEnd::Desktop) setup.adNetwork = std::make_unique<cs::ads::DesktopAdNetwork>();
  if (ads == AdBackEnd::Scripted) setup.adNetwork = std::make_unique<cs::ads::ScriptedAdNetwork>();
  setup.analytics =
      std::make_unique<cs::JsonLinesAnalytics>(setup.dataDir / "analytics.jsonl", NewSessionId());
  // The path is captured by value, so the factory does not depend on setup when it runs.
  setup.gameServices = [profile =
                            setup.dataDir / "gameservices.json"](cs::gameservices::Catalogue catalogue) {
    return std::make_unique<cs::gameservices::LocalGameServices>(profile, std::move(catalogue));
  };
}
