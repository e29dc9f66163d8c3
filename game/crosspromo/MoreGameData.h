#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/MoreGames_Loading.h"

namespace cs {
class WebRequest;
}

namespace game {

// The catalogue of the publisher's other games, downloaded once per run: the list, then every
// game's icon and screenshot side by side. It picks the game to promote (never this app, as far as
// the names tell) and lays the promotion overlays over the ad manager's canvas. One instance,
// kept across scenes.
class MoreGameData : public cs::Component {
 public:
  static MoreGameData* Instance;

  MoreGameData() = default;
  explicit MoreGameData(const CrossPromoSettings& settings);

  // --- settings
  std::string URL;
  std::string fallbackUrl;
  cs::WebLimits listLimits;
  cs::WebLimits pictureTransfer;
  cs::PictureLimits pictureLimits;
  // All downloaded pictures together, decoded: beyond this, further pictures are not kept.
  std::size_t pictureBudgetBytes = std::size_t(64) << 20;
  std::string productName = cs::Application::productName;  // the running app, never promoted

  // --- the list
  std::string AccountTitle;
  std::vector<std::string> GameName, GameIcon, GameScreenshot, PlayStoreLink, RattingNum;
  std::vector<Picture> Icons, ScreenShots_Saved;  // empty until the picture's transfer ends
  int ElementLength = 0;
  int count = 0;
  int gameIndex = 0;
  int gameRandomCount = 0;

  // --- overlays
  cs::Prefab InterstitialTop, InterstitialBottom, BannerTop, BannerBottom;
  bool IsIntertitial = false;
  bool IsBanner = false;
  cs::Ref<cs::GameObject> tempInterstitial, tempBanner;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Reads the game list's texts into the arrays; false when the list is not usable, or ends at a
  // game without one of its elements (no picture is fetched then).
  bool ReadList(const std::string& text);

  bool IsReady() const;
  void SetGameIndex();
  MoreGames_Loading::Data LoadingData() const;
  void ShowMoreGamesInterstitial();
  void HideMoreGamesInterstitial();
  void ShowMoreGamesBanner();
  void HideMoreGamesBanner();
  void OpenUrl(const std::string& url);

  // Positions at which the two names have the same character.
  static int NameMatchCount(const std::string& gameName, const std::string& productName);
  // The rating text as a fraction of five stars: "4.5" is 0.9. Text that is not a number from 0
  // to 5 leaves the stars full, with a log line.
  static float RateValue(const std::string& rating);

  // Games beyond this many in the list are left out: each costs two downloads.
  static constexpr int kMaxGames = 100;
  // Pictures are kept at about the size the screens show them.
  static constexpr int kIconSide = 256;
  static constexpr int kScreenshotSide = 1024;

 private:
  cs::Routine LoadCatalogue();
  void DownloadPicture(int index, std::vector<Picture> MoreGameData::*entries, const char* what);
  void ShowOverlay(bool& requested, cs::Ref<cs::GameObject>& copy, const cs::Prefab& top,
                   const cs::Prefab& bottom);
  static void HideOverlay(bool& requested, cs::Ref<cs::GameObject>& copy);

  void PictureEnded(const std::string& failure);

  std::vector<std::shared_ptr<cs::WebRequest>> requests_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::size_t pictureBytes_ = 0;  // decoded pictures kept so far
  int picturesLeft_ = 0;          // downloads or decodes not yet ended
  int pictureFailures_ = 0;
  std::string firstFailure_;
};

}  // namespace game
