#include "game/content/GameContent.h"

#include <memory>

namespace game {
namespace {
std::unique_ptr<GameContent>& Installed() {
  static std::unique_ptr<GameContent> content;
  return content;
}
}  // namespace

GameContent GameContent::Load(const std::filesystem::path& contentDir) {
  return {LevelCatalog::Load((contentDir / "levels.json").string()),
          CarCatalog::Load((contentDir / "cars.json").string()),
          TrackCatalog::Load((contentDir / "tracks.json").string())};
}

void GameContent::Install(GameContent content) {
  Installed() = std::make_unique<GameContent>(std::move(content));
}

const GameContent* GameContent::Current() {
  return Installed().get();
}

}  // namespace game
