/*
 * Downloads an XML list of games with an icon and a screenshot for each, picks one game at random
 * and supplies its data and overlays to the promotion screens. Awake claims the single Instance
 * and Start runs LoadCatalogue, where ReadList sizes the parallel per-game vectors before
 * DownloadPicture lets callbacks fill them by index. SetGameIndex chooses the game that IsReady
 * and LoadingData then refer to. The Show and Hide methods each work on a request flag paired with
 * one overlay copy.
 */
#include "game/crosspromo/MoreGameData.h"

#include <cmath>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/render/PictureDecodes.h"
#include "game/ads/AdsManager.h"
#include "game/common/OutsideXml.h"

using namespace cs;

namespace game {

MoreGameData* MoreGameData::Instance = nullptr;

namespace {

// This many equal characters means the name is this app's. A product name shorter than that
// could never reach it, so for one the whole name is enough.
constexpr int kMatchLimit = 11;
// Counts redraws after the first pick, so SetGameIndex draws at most 31 times.
constexpr int kMaxRetries = 30;

}  // namespace

MoreGameData::MoreGameData(const CrossPromoSettings& settings)
    : URL(settings.listUrl),
      fallbackUrl(settings.fallbackUrl),
      listLimits(settings.listLimits),
      pictureTransfer(settings.pictureTransfer),
      pictureLimits(settings.pictureLimits) {}

// The first object to wake stays across scene loads; a later one destroys its own game object and
// leaves Instance alone.
void MoreGameData::Awake() {
  if (Instance) {
    Engine::Current().Destroy(&gameObject());
    return;
  }
  Instance = this;
  Engine::Current().DontDestroyOnLoad(&gameObject());
}

void MoreGameData::Start() {
  if (Instance == this) StartRoutine(LoadCatalogue());
}

// Aborting covers transfers still running, and resetting alive_ covers decodes already handed
// over, whose callbacks check it. Instance is cleared only by its owner, so the end of a duplicate
// does not unset the real one.
void MoreGameData::OnDestroy() {
  for (auto& r : requests_) r->Abort();  // their callbacks reach into this object
  alive_.reset();
  if (Instance == this) Instance = nullptr;
}

// The request is also kept in requests_ so that OnDestroy can abort it while this routine waits.
// An empty address, a failed download or an unreadable list ends the routine before a picture is
// requested.
Routine MoreGameData::LoadCatalogue() {
  if (URL.empty()) {
    Log::Info("MoreGameData: no game list address is configured; nothing to show");
    co_return;
  }
  auto list = WebRequest::Get(URL, {}, listLimits);
  requests_.push_back(list);
  auto downloaded = Until([list] { return list->isDone(); });
  co_await downloaded;
  if (!list->error().empty()) {
    Log::Error("MoreGameData: the game list could not be downloaded: " + list->error());
    co_return;
  }
  std::string text = list->text();
  Log::Debug(text);
  if (!ReadList(text)) co_return;

  // Set before the first request because PictureEnded counts it down once per picture: 3 games
  // give 6.
  picturesLeft_ = 2 * ElementLength;
  for (int i = 0; i < ElementLength; ++i) {
    DownloadPicture(i, &MoreGameData::Icons, "icon");
    DownloadPicture(i, &MoreGameData::ScreenShots_Saved, "screenshot");
  }
  co_await Seconds(5.0);
}

// A false return means no pictures are fetched. If a game lacks a field, the entries read so far
// remain but the icons stay null, so IsReady stays false.
bool MoreGameData::ReadList(const std::string& text) {
  pugi::xml_document doc;
  if (std::string error; !ParseOutsideXml(text, doc, error)) {
    Log::Error("MoreGameData: the game list is " + error);
    return false;
  }
  pugi::xpath_node_set games = doc.select_nodes("MoreGames/Android/Game");
  ElementLength = std::min(int(games.size()), kMaxGames);
  if (int(games.size()) > kMaxGames)
    Log::Warning("MoreGameData: the game list names " + std::to_string(games.size()) +
                 " games; only the first " + std::to_string(kMaxGames) + " are used");
  pugi::xpath_node accountName = doc.select_node("MoreGames/Android/AccountName");
  if (!accountName) {
    Log::Error("MoreGameData: the game list has no AccountName");
    return false;
  }
  AccountTitle = InnerText(accountName.node());
  // These vectors share one length and one index per game; LoadingData checks the index against
  // Icons alone and relies on that.
  for (auto* entries : {&GameName, &GameIcon, &GameScreenshot, &PlayStoreLink, &RattingNum})
    entries->assign(ElementLength, std::string());
  Icons.assign(ElementLength, nullptr);
  ScreenShots_Saved.assign(ElementLength, nullptr);

  const std::pair<const char*, std::vector<std::string>*> fields[] = {
      {"GameScreenshot", &GameScreenshot}, {"GameIcon", &GameIcon}, {"PlayStoreLink", &PlayStoreLink},
      {"GameRatting", &RattingNum},        {"GameName", &GameName},
  };
  for (const pugi::xpath_node& game : games) {
    // The vectors hold ElementLength entries, so games beyond the cap must not be written.
    if (count == ElementLength) break;
    Log::Debug("Count = " + std::to_string(count));
    for (auto [element, entries] : fields) {
      pugi::xml_node child = game.node().child(element);
      if (!child) {
        Log::Error("MoreGameData: game " + std::to_string(count) + " has no " + element +
                   "; the list is read no further");
        return false;
      }
      (*entries)[count] = InnerText(child);
    }
    ++count;
  }
  return true;
}

// The member pointer names the vector to fill and also decides which address list and size limit
// apply. Both a failed transfer and a finished decode end in `store`, which fills the slot and
// reports to PictureEnded.
void MoreGameData::DownloadPicture(int index, std::vector<Picture> MoreGameData::*entries, const char* what) {
  bool isIcon = entries == &MoreGameData::Icons;
  const std::string& url = (isIcon ? GameIcon : GameScreenshot)[index];
  PictureLimits limits = pictureLimits;
  limits.shownSide = isIcon ? kIconSide : kScreenshotSide;
  // The budget is checked per picture: with 90 of 100 bytes used, one of 12 is refused but a later
  // one of 8 still fits. The std::min keeps the subtraction from going below zero.
  auto store = [this, index, entries](std::string name, Picture picture, const std::string& error) {
    std::size_t bytes = picture ? picture->pixels.size() : 0;
    std::string failure;
    if (!picture)
      failure = "picture " + name + " not used: " + error;
    else if (bytes > pictureBudgetBytes - std::min(pictureBudgetBytes, pictureBytes_))
      failure = "picture " + name + " not used: the downloaded pictures already take " +
                std::to_string(pictureBytes_ >> 20) + " MB of " + std::to_string(pictureBudgetBytes >> 20) +
                " MB";
    else
      pictureBytes_ += bytes;
    // A picture that did not arrive stays the blank one it started as.
    (this->*entries)[index] = failure.empty() ? picture : Sprite::Solid(1, 1, {0, 0, 0, 0});
    PictureEnded(failure);
  };
  requests_.push_back(WebRequest::Get(
      url,
      [this, index, what, limits, store](WebRequest& r) {
        std::string name = std::string(what) + " of game " + std::to_string(index) + " (" + r.url() + ")";
        if (!r.error().empty()) {
          store(name, nullptr, "the download failed: " + r.error());
          return;
        }
        std::weak_ptr<int> alive = alive_;  // a decode can end after this object has gone
        PictureDecodes::DecodeSoon(r.bytes(), limits,
                                   [store, name, alive](Picture picture, const std::string& error) {
                                     if (!alive.expired()) store(name, std::move(picture), error);
                                   });
      },
      pictureTransfer));
}

// One line for the first failure, then one summary once every picture has ended, so that a list of
// a hundred broken pictures does not write two hundred lines.
void MoreGameData::PictureEnded(const std::string& failure) {
  // The counter rises only on a failure, as the && skips it otherwise. With 3 games and 2
  // failures, the first is logged at once and the sixth ending adds "2 of 6"; a single failure
  // gets no summary.
  if (!failure.empty() && pictureFailures_++ == 0) {
    firstFailure_ = failure;
    Log::Error(failure);
  }
  if (--picturesLeft_ == 0 && pictureFailures_ > 1)
    Log::Error("MoreGameData: " + std::to_string(pictureFailures_) + " of " +
               std::to_string(2 * ElementLength) + " pictures were not used; the first: " + firstFailure_);
}

// Null means the icon has not ended yet. A failed one has become a blank sprite and counts as
// ready; the screenshot is not considered.
bool MoreGameData::IsReady() const {
  return gameIndex >= 0 && gameIndex < int(Icons.size()) && Icons[gameIndex] != nullptr;
}

// Compares position by position, case included, up to the shorter length: "Car Park" and "Car
// Race" share "Car " and the second "a", giving 5.
int MoreGameData::NameMatchCount(const std::string& gameName, const std::string& productName) {
  int matches = 0;
  for (std::size_t k = 0; k < std::min(gameName.size(), productName.size()); ++k)
    matches += gameName[k] == productName[k];
  return matches;
}

void MoreGameData::SetGameIndex() {
  gameIndex = 0;
  gameRandomCount = 0;
  if (ElementLength <= 0 || int(GameName.size()) < ElementLength) {
    Log::Warning("MoreGameData: no games to pick from");
    return;
  }
  // A 7-letter product name lowers the limit to 7, while one of 20 letters keeps 11. An empty name
  // matches nothing, so the first draw stands.
  int limit = productName.empty() ? kMatchLimit : std::min(kMatchLimit, int(productName.size()));
  for (;;) {
    gameIndex = Random::Range(0, ElementLength);
    // The retry cap ends the loop even when every listed game matches this app's name; the last
    // draw is then kept.
    if (NameMatchCount(GameName[gameIndex], productName) < limit || gameRandomCount >= kMaxRetries) break;
    ++gameRandomCount;
  }
}

// Maps 0 to 5 onto 0 to 1, so "4.5" gives 0.9. Unusable text gives 1, the same as a rating of 5.
float MoreGameData::RateValue(const std::string& rating) {
  auto parsed = cs::NumberText::ParseFloat(rating);
  float value = parsed.value_or(-1.0f);
  if (!parsed || !std::isfinite(value) || value < 0.0f || value > 5.0f) {
    Log::Warning("MoreGameData: rating '" + rating + "' is not a number from 0 to 5");
    return 1.0f;
  }
  return 2.0f * value / 10.0f;
}

// Without a valid index only the account title is filled in. A screenshot still on its way is
// passed on as null.
MoreGames_Loading::Data MoreGameData::LoadingData() const {
  MoreGames_Loading::Data data;
  data.account = AccountTitle;
  if (gameIndex < 0 || gameIndex >= int(Icons.size())) return data;
  data.title = GameName[gameIndex];
  data.icon = ScreenPicture(Icons[gameIndex]);
  data.splash = ScreenPicture(ScreenShots_Saved[gameIndex]);
  data.downnloadLink = PlayStoreLink[gameIndex];
  data.rateValue = RateValue(RattingNum[gameIndex]);
  return data;
}

// The request is recorded before the early returns, so it stands even when there is no canvas or
// layout, and the callers then do nothing more until the matching Hide clears it. A canvas object
// that itself carries the AdsManager gets the top layout, another one the bottom.
void MoreGameData::ShowOverlay(bool& requested, Ref<GameObject>& copy, const Prefab& top,
                               const Prefab& bottom) {
  requested = true;
  GameObject* canvas = nullptr;
  if (auto* ads = AdsManager::Instance) canvas = ads->GetCanvas();
  if (!canvas || copy) return;
  const Prefab& layout = canvas->GetComponent<AdsManager>() ? top : bottom;
  if (!layout) return;
  GameObject* overlay = Engine::Current().Instantiate(layout, canvas);
  overlay->SetActive(true);
  copy = overlay;
}

// Also works when nothing was instantiated: the flag is cleared either way, which lets the next
// Show run again.
void MoreGameData::HideOverlay(bool& requested, Ref<GameObject>& copy) {
  requested = false;
  if (auto* overlay = copy.get()) {
    overlay->SetActive(false);
    Engine::Current().Destroy(overlay);
  }
  copy = nullptr;
}

void MoreGameData::ShowMoreGamesInterstitial() {
  if (IsIntertitial) return;
  ShowOverlay(IsIntertitial, tempInterstitial, InterstitialTop, InterstitialBottom);
}

void MoreGameData::HideMoreGamesInterstitial() {
  HideOverlay(IsIntertitial, tempInterstitial);
}

void MoreGameData::ShowMoreGamesBanner() {
  if (IsBanner) return;
  if (tempInterstitial) {
    IsBanner = true;  // asked for, but the full-screen promotion covers it
    return;
  }
  ShowOverlay(IsBanner, tempBanner, BannerTop, BannerBottom);
}

void MoreGameData::HideMoreGamesBanner() {
  HideOverlay(IsBanner, tempBanner);
}

void MoreGameData::OpenUrl(const std::string& url) {
  Application::OpenURL(url);
}

}  // namespace game
