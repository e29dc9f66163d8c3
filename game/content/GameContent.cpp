/*
 * Loads the three catalogs into one GameContent, stamps it with a checksum, and holds the
 * installed copy for the whole process. Install must come before Current is of use, and a second
 * Install destroys the content that earlier Current pointers refer to.
 */
#include "game/content/GameContent.h"

#include <zlib.h>

#include <memory>

#include "engine/prefs/DurableFile.h"

namespace game {
namespace {
std::unique_ptr<GameContent>& Installed() {
  static std::unique_ptr<GameContent> content;
  return content;
}
}  // namespace

GameContent GameContent::Load(const std::filesystem::path& contentDir) {
  GameContent content{LevelCatalog::Load((contentDir / "levels.json").string()),
                      CarCatalog::Load((contentDir / "cars.json").string()),
                      TrackCatalog::Load((contentDir / "tracks.json").string())};
  uLong crc = crc32(0L, Z_NULL, 0);
  // The checksum runs on from one file to the next, so changing this order changes contentHash
  // even when the files stay the same.
  for (const char* name : {"levels.json", "cars.json"}) {
    std::string error;
    if (auto bytes = cs::ReadWholeFile(contentDir / name, error))
      crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes->data()), static_cast<uInt>(bytes->size()));
  }
  content.contentHash = static_cast<std::uint32_t>(crc);
  return content;
}

void GameContent::Install(GameContent content) {
  Installed() = std::make_unique<GameContent>(std::move(content));
}

const GameContent* GameContent::Current() {
  return Installed().get();
}

}  // namespace game
