#include "sdk/ads/DesktopAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cs::ads {

namespace {

const glm::vec4 kAdYellow{0.98f, 0.82f, 0.2f, 1.0f};
const glm::vec4 kShade{0.05f, 0.05f, 0.08f, 0.94f};
const glm::vec4 kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr int kAdTitleSize = 64, kSuiteTitleSize = 40;

RectTransform* Panel(const std::string& name, GameObject* parent, glm::vec4 color) {
  auto* rt = RectTransform::Create(name, parent);
  rt->gameObject().AddComponent<Image>()->color = color;
  return rt;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size, glm::vec4 color) {
  auto* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  auto* label = rt->gameObject().AddComponent<Text>();
  label->translate = false;  // the network's words, not the game's
  label->text = text;
  label->fontSize = size;
  label->color = color;
  return label;
}

// A button in the upper-right corner of a full-screen ad (placed by LayOut).
Button* CloseButton(GameObject* parent) {
  auto* rt = Panel("Close", parent, {0.9f, 0.9f, 0.9f, 1.0f});
  rt->anchorMin = rt->anchorMax = rt->pivot = {1.0f, 1.0f};
  Label("Text", &rt->gameObject(), "Close  X", 28, kInk)->bold = true;
  FocusHint::MarkBack(&rt->gameObject());
  return rt->gameObject().AddComponent<Button>();
}

// Sizes and places a part of a full-screen ad, `k` times its desktop measures; a label is the part
// itself or its child "Text".
void Resize(GameObject* part, glm::vec2 position, glm::vec2 size, int fontSize, float k) {
  auto* rt = part ? part->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  rt->anchoredPosition = position * k;
  rt->sizeDelta = size * k;
  auto* label = part->GetComponent<Text>();
  if (GameObject* text = part->FindPath("Text"); !label && text) label = text->GetComponent<Text>();
  if (label) label->fontSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * k));
}

// Lays a full-screen ad out for the window it is on now. Its parts keep at least the size in points
// they have on a desktop window, so a phone on its side gets a close button a thumb can press; the
// badge sits beside the close button where the width allows and under it on an upright phone, and
// the title is as large as the width allows.
void LayOut(GameObject& screen, float titleSize) {
  const glm::vec2 window = Canvas::ScreenSize();
  if (window.x <= 0.0f || window.y <= 0.0f) return;
  const float unitPoints = window.y / AdNetwork::kBannerReferenceHeight / Canvas::PixelsPerPoint();
  const float k = std::max(1.0f, 1.0f / unitPoints);
  const float width = AdNetwork::kBannerReferenceHeight * window.x / window.y / k;  // in desktop units
  const glm::vec2 close{160.0f, 64.0f}, badge{220.0f, 56.0f};
  constexpr float kMargin = 24.0f;
  const bool besideClose = 3.0f * kMargin + close.x + badge.x <= width;
  const float badgeTop = besideClose ? kMargin + (close.y - badge.y) / 2.0f : 2.0f * kMargin + close.y;
  const float below = besideClose ? kMargin + close.y : badgeTop + badge.y;
  Resize(screen.FindPath("Close"), {-kMargin, -kMargin}, close, 28, k);
  Resize(screen.FindPath("Badge"), {kMargin, -badgeTop}, badge, 30, k);
  Resize(screen.FindPath("Countdown"), {0.0f, -below - kMargin}, {}, 40, k);
  Resize(screen.FindPath("Unit"), {0.0f, kMargin / 2.0f}, {}, 22, k);
  // A title's longest word is about eight of its letters' heights wide; a short window keeps it
  // clear of the countdown above it.
  const float height = AdNetwork::kBannerReferenceHeight / k;
  const float title = std::min({titleSize, (width - 2.0f * kMargin) / 8.0f, height / 9.0f});
  Resize(screen.FindPath("Title"), {}, {}, static_cast<int>(title), k);
}

}  // namespace

void DesktopAdNetwork::OnLoadRequested(AdUnit& unit) {
  // Unscaled time keeps fills coming while the game's time is paused or slowed. With no engine the
  // due time counts from zero.
  double now = Engine::Instance() ? Engine::Instance()->clock().unscaledTime : 0.0;
  // A unit has at most one pending fill, and a repeated load restarts its delay: with fillDelay 1,
  // loads at 3.0 and 3.5 give one fill at 4.5.
  std::erase_if(pending_, [&](auto& p) { return p.unit == &unit; });
  pending_.push_back({&unit, now + fillDelay});
}

void DesktopAdNetwork::BeginFrame() {
  double now = Engine::Current().clock().unscaledTime;
  // Due units are gathered first and filled after the erase, because a load requested during a
  // fill changes pending_, which erase_if must not see happen.
  std::vector<AdUnit*> due;
  std::erase_if(pending_, [&](const PendingFill& p) {
    // The stored pointer is only compared with the registered units here. An entry whose unit is
    // no longer registered is dropped without being filled, whether or not it was due.
    bool alive = std::find(units().begin(), units().end(), p.unit) != units().end();
    if (alive && p.due > now) return false;
    if (alive) due.push_back(p.unit);
    return true;
  });
  for (AdUnit* unit : due) Fill(*unit);

  // The video's clock starts at the first frame that sees a different full-screen ad, not at the
  // call that showed it.
  if (showing() != lastShowing_) {
    lastShowing_ = showing();
    shownAt_ = now;
    videoPaid_ = false;
  }
  // The flag is set before the reward is given, so one showing pays once. A video first seen at
  // 12.0 with videoSeconds 5 pays on the first frame at 17.0 or later.
  if (RewardedVideoShowing() && !videoPaid_ && now - shownAt_ >= videoSeconds) {
    videoPaid_ = true;
    RewardShowing(videoReward);
  }
}

int DesktopAdNetwork::VideoSecondsLeft() const {
  if (!RewardedVideoShowing() || videoPaid_) return 0;
  double left = videoSeconds - (Engine::Current().clock().unscaledTime - shownAt_);
  // Rounded up, so 4.2 seconds left reads as 5. The minimum of 1 covers the moment when time has
  // run out but BeginFrame has not paid yet; 0 is kept for a paid video or none at all.
  return std::max(1, static_cast<int>(std::ceil(left)));
}

void DesktopAdNetwork::AfterLateUpdate() {
  Engine& engine = Engine::Current();
  if (!overlay_) {
    auto* root = GameObject::Create("TestAds");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Matched to the height, so a canvas unit is the banner unit that BannerScreenRects counts in.
    canvas->referenceResolution.y = kBannerReferenceHeight;
    canvas->matchWidthOrHeight = 1.0f;
    engine.DontDestroyOnLoad(root);
    overlay_ = root;
  }

  // What should be drawn now: the banners on screen and the full-screen ad.
  std::vector<AdUnit*> wanted;
  for (BannerView* banner : BannersOnScreen()) wanted.push_back(banner);
  if (showing()) wanted.push_back(showing());
  for (auto it = drawn_.begin(); it != drawn_.end();) {
    if (std::find(wanted.begin(), wanted.end(), it->first) != wanted.end() && it->second) {
      ++it;
      continue;
    }
    if (it->second) engine.Destroy(it->second.get());
    it = drawn_.erase(it);
  }
  for (AdUnit* unit : wanted) {
    if (drawn_.count(unit)) continue;
    if (auto* banner = dynamic_cast<BannerView*>(unit))
      BuildBanner(*banner);
    else
      BuildFullScreen(*unit);
  }
  // The window may turn under a full-screen ad.
  if (auto it = drawn_.find(showing()); showing() && it != drawn_.end() && it->second)
    LayOut(*it->second, kAdTitleSize);
  if (testSuite_) LayOut(*testSuite_, kSuiteTitleSize);
  if (countdown_) {
    int left = VideoSecondsLeft();
    countdown_->text = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
  }

  if (mediationTestSuiteOpen() && !testSuite_) BuildTestSuite();
  if (!mediationTestSuiteOpen() && testSuite_) engine.Destroy(testSuite_.get());
}

void DesktopAdNetwork::BuildBanner(BannerView& banner) {
  auto* rt = Panel("Banner " + banner.name(), overlay_.get(), kAdYellow);
  // One point serves as both anchors and pivot, so the banner is held at that point of the canvas
  // and sizeDelta alone gives its size.
  rt->anchorMin = rt->anchorMax = rt->pivot = AnchorOf(banner.position());
  rt->sizeDelta = {static_cast<float>(banner.size().width), static_cast<float>(banner.size().height)};
  std::string size = std::to_string(banner.size().width) + " x " + std::to_string(banner.size().height);
  // A banner 50 units high gets the small font, one 250 high the large one.
  Label("Text", &rt->gameObject(), "TEST AD  " + size, banner.size().height > 100 ? 28 : 20, kInk)->bold =
      true;
  drawn_[&banner] = &rt->gameObject();
}

void DesktopAdNetwork::BuildFullScreen(AdUnit& unit) {
  bool video = unit.format() == AdUnit::Format::RewardedVideo;
  auto* rt = Panel(video ? "RewardedVideo" : "Interstitial", overlay_.get(), kShade);
  rt->Stretch();  // the shade takes every press, so the game under it cannot be played
  GameObject* screen = &rt->gameObject();
  auto* badge = Panel("Badge", screen, kAdYellow);
  badge->anchorMin = badge->anchorMax = badge->pivot = {0.0f, 1.0f};
  Label("Text", &badge->gameObject(), "TEST AD", 30, kInk)->bold = true;
  Label("Title", screen, video ? "Rewarded video" : "Interstitial", kAdTitleSize, glm::vec4(1.0f))->bold =
      true;
  auto* unitLabel = Label("Unit", screen, unit.unitId(), 22, {0.7f, 0.7f, 0.7f, 1.0f});
  unitLabel->alignment = TextAnchor::LowerCenter;
  if (video) {
    countdown_ = Label("Countdown", screen, "", 40, kAdYellow);
    countdown_->alignment = TextAnchor::UpperCenter;
  }
  CloseButton(screen)->onClick.AddListener([this] { CloseShowing(); });
  LayOut(*screen, kAdTitleSize);
  drawn_[&unit] = screen;
}

void DesktopAdNetwork::BuildTestSuite() {
  auto* rt = Panel("MediationTestSuite", overlay_.get(), kShade);
  rt->Stretch();
  Label("Title", &rt->gameObject(), "Mediation test suite\n" + appId(), kSuiteTitleSize, glm::vec4(1.0f));
  CloseButton(&rt->gameObject())->onClick.AddListener([this] { DismissMediationTestSuite(); });
  LayOut(rt->gameObject(), kSuiteTitleSize);
  testSuite_ = &rt->gameObject();
}

}  // namespace cs::ads
