#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/render/PictureDecoder.h"
#include "engine/ui/Sprite.h"

namespace game {

using Picture = std::shared_ptr<const cs::Sprite>;

// The "crosspromo" section of content/config.json: where the remote game list lives, where the
// download button goes when no game has been shown, and the bounds on what is downloaded.
struct CrossPromoSettings {
  std::string listUrl;
  std::string fallbackUrl;
  cs::WebLimits listLimits;
  cs::WebLimits pictureTransfer;
  cs::PictureLimits pictureLimits;

  // Throws ContentError naming the file, the entry and the field.
  static CrossPromoSettings FromJson(const nlohmann::json& section, const std::string& file);
  static CrossPromoSettings Load(const std::filesystem::path& contentDir);
};

// A picture as the promotion screens show it: all of `picture`, pivot at the lower-left corner,
// 100 pixels per unit. Null stays null.
Picture ScreenPicture(const Picture& picture);

// Decodes within the limits; on failure logs why, naming `what`, and returns null.
Picture DecodeOrLog(std::span<const std::uint8_t> bytes, const cs::PictureLimits& limits,
                    const std::string& what);

}  // namespace game
