/*
 * Turns the "crosspromo" section of the configuration into addresses and limits, and prepares
 * pictures for the promotion screens. Load reads config.json and hands the section to FromJson,
 * which takes the numbers through JsonFields with a lowest and a highest value for each. The two
 * picture helpers return null for "no picture", so callers test the result before using it.
 */
#include "game/crosspromo/CrossPromoSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/content/JsonFields.h"

namespace game {

CrossPromoSettings CrossPromoSettings::FromJson(const nlohmann::json& section, const std::string& file) {
  JsonFields f(file, "crosspromo", section);
  CrossPromoSettings s;
  // No address: the list is not fetched (builds without a publisher server make no request).
  if (f.Has("listUrl") && f.Raw("listUrl").is_string()) s.listUrl = f.Raw("listUrl").get<std::string>();
  s.fallbackUrl = f.String("fallbackUrl");
  s.listLimits.maxBytes = std::size_t(f.Integer("maxListBytes", 1024, 16 << 20));
  s.pictureTransfer.maxBytes = std::size_t(f.Integer("maxPictureBytes", 1024, 64 << 20));
  // Same bound as the transfer, so a picture small enough to download is not then refused for its
  // byte count.
  s.pictureLimits.maxBytes = s.pictureTransfer.maxBytes;
  s.pictureLimits.maxSide = f.Integer("maxPictureSide", 1, 16384);
  // Limits the area separately from the side: 8192 x 8192 is exactly the highest value accepted
  // here, while 16384 x 16384 is four times that.
  s.pictureLimits.maxPixels = f.Integer("maxPicturePixels", 1, 64 << 20);
  return s;
}

CrossPromoSettings CrossPromoSettings::Load(const std::filesystem::path& contentDir) {
  std::string file = (contentDir / "config.json").string();
  nlohmann::json config = ReadContentFile(file);
  if (!config.is_object() || !config.contains("crosspromo"))
    throw ContentError(file + ": no \"crosspromo\" section");
  return FromJson(config["crosspromo"], file);
}

// Works on a copy because the source is const and shared with other holders.
Picture ScreenPicture(const Picture& picture) {
  if (!picture) return nullptr;
  // Same pixels, so the copy keeps the picture's id and the renderer's upload of it.
  auto copy = std::make_shared<cs::Sprite>(*picture);
  copy->pivot = {0.0f, 0.0f};
  copy->pixelsPerUnit = 100.0f;
  copy->border = glm::vec4(0.0f);
  return copy;
}

Picture DecodeOrLog(std::span<const std::uint8_t> bytes, const cs::PictureLimits& limits,
                    const std::string& what) {
  std::string error;
  Picture picture = cs::DecodePicture(bytes, limits, error);
  if (!picture) cs::Log::Error("picture " + what + " not used: " + error);
  return picture;
}

}  // namespace game
