#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "sdk/gameservices/Catalogue.h"

namespace game {

// The "services" section of content/config.json: the local profile's name and the leaderboards
// and achievements the desktop service knows. It must list the ids of GPGSIds.
class GameServicesSettings {
 public:
  GameServicesSettings() = delete;

  // Throws ContentError naming the file, the entry and the field.
  static cs::gameservices::Catalogue FromJson(const nlohmann::json& services, const std::string& file);
  static cs::gameservices::Catalogue Load(const std::filesystem::path& contentDir);
};

}  // namespace game
