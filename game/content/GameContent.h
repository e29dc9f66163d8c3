#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/content/CarCatalog.h"
#include "game/content/LevelCatalog.h"
#include "game/content/TrackCatalog.h"

namespace game {

// The data the scenes are built from, loaded once at start-up and installed for the builders.
struct GameContent {
  std::vector<LevelData> levels;
  std::vector<CarData> cars;
  std::vector<TrackData> tracks;
  // A checksum of the files a level's driving depends on (levels.json, cars.json): a recorded
  // run only replays on the content it was recorded with.
  std::uint32_t contentHash = 0;

  // Reads levels.json, cars.json and tracks.json from the content folder; throws ContentError.
  static GameContent Load(const std::filesystem::path& contentDir);

  static void Install(GameContent content);
  // The installed content, or null before Install.
  static const GameContent* Current();
};

}  // namespace game
