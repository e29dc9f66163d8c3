/*
 * Turns the services section of the config into a catalogue and refuses one the game could not
 * use. Load finds the section in the file and hands it to FromJson, which reads each entry through
 * JsonFields and then looks up the ids compiled into the game.
 */
#include "game/services/GameServicesSettings.h"

#include <nlohmann/json.hpp>

#include "game/content/JsonFields.h"
#include "game/services/GPGSIds.h"

namespace game {

namespace {
constexpr std::size_t kIdLength = 18;  // the service's own id format

std::string Id(const JsonFields& f) {
  std::string id = f.String("id");
  if (id.size() != kIdLength) f.Fail("id", "must be " + std::to_string(kIdLength) + " characters");
  return id;
}
}  // namespace

cs::gameservices::Catalogue GameServicesSettings::FromJson(const nlohmann::json& services,
                                                           const std::string& file) {
  JsonFields f(file, "services", services);
  cs::gameservices::Catalogue c;
  c.playerName = f.String("playerName");
  for (auto& board : f.Objects("leaderboards")) c.leaderboards.push_back({Id(board), board.String("title")});
  // An achievement without totalSteps gets 0, which the range 1 to 10000 keeps from being written
  // in the file, so 0 marks one with no steps.
  for (auto& a : f.Objects("achievements"))
    c.achievements.push_back(
        {Id(a), a.String("title"), a.Has("totalSteps") ? a.Integer("totalSteps", 1, 10000) : 0});
  // The game posts to this id, so a catalogue without it is refused while loading.
  if (!c.FindLeaderboard(GPGSIds::leaderboard_world_ranking))
    f.Fail("leaderboards", std::string("must list ") + GPGSIds::leaderboard_world_ranking);
  if (!c.FindAchievement(GPGSIds::achievement_unlock_level))
    f.Fail("achievements", std::string("must list ") + GPGSIds::achievement_unlock_level);
  return c;
}

cs::gameservices::Catalogue GameServicesSettings::Load(const std::filesystem::path& contentDir) {
  std::string file = (contentDir / "config.json").string();
  nlohmann::json config = ReadContentFile(file);
  if (!config.is_object() || !config.contains("services"))
    throw ContentError(file + ": no \"services\" section");
  return FromJson(config["services"], file);
}

}  // namespace game
