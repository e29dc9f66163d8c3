/*
 * Builds the user interface for promoting other games in code: a full-screen interstitial, two
 * banners, a small showcase, a pager and the button that opens it. Each builder creates its
 * elements under the given parent, adds the component that runs them and stores pointers to the
 * elements in that component's fields. BuildMoreGameData registers the interstitial and banner
 * builders with the catalogue, and the two loading functions at the end reach that catalogue
 * through its Instance. AddScreen reads the same Instance while a screen is built, so the
 * catalogue has to exist by then for its fallback address to be taken over.
 */
#include "game/crosspromo/CrossPromoPrefabs.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/BannerClearance.h"
#include "game/crosspromo/MoreGameData.h"
#include "game/crosspromo/MoreGamesList.h"
#include "game/crosspromo/MoreGamesPager.h"
#include "game/crosspromo/MoreGames_Loading.h"
#include "game/crosspromo/MoreGames_MainMenu.h"
#include "game/crosspromo/PagerLoader.h"

using namespace cs;

namespace game {

namespace {

const glm::vec4 kInk{0.12f, 0.13f, 0.16f, 1.0f};
const glm::vec4 kGo{0.18f, 0.62f, 0.32f, 1.0f};

RectTransform* Element(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
  auto* rt = RectTransform::Create(name, parent);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

// The text starts in the dark ink colour and not bold by this function's doing; callers that need
// white or bold text set it on the returned label.
Text* Label(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size, int fontSize,
            const std::string& text, TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* label = Element(name, parent, position, size)->gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = kInk;
  return label;
}

// Begins with a plain grey sprite, which stays until other code assigns a picture.
Image* PictureElement(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
  auto* image = Element(name, parent, position, size)->gameObject().AddComponent<Image>();
  image->color = glm::vec4(1.0f);
  image->sprite = Sprite::Solid(4, 4, {200, 204, 214, 255});
  return image;
}

// Proportions follow the size: the corner radius is a fifth of the shorter side and the font 40%
// of the height, cut to a whole number. A 300 by 84 button gets a radius of 16.8 and a font size
// of 33. The label is a child as large as the button itself.
Button* LabelledButton(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size,
                       const std::string& text, glm::vec4 color) {
  auto* rt = Element(name, parent, position, size);
  auto* image = rt->gameObject().AddComponent<Image>();
  image->color = color;
  image->cornerRadius = std::min(size.x, size.y) * 0.2f;
  Text* label = Label("Text", &rt->gameObject(), {0.0f, 0.0f}, size, int(size.y * 0.4f), text);
  label->bold = true;
  label->color = glm::vec4(1.0f);
  return rt->gameObject().AddComponent<Button>();
}

// A strip of five stars; the rating fills it from the left.
std::shared_ptr<const Sprite> StarStrip(glm::u8vec4 rgba) {
  constexpr int kStar = 64, kWidth = kStar * 5;
  // Four bytes for each pixel, all zero at first, so whatever the loops skip stays fully
  // transparent.
  std::vector<std::uint8_t> px(std::size_t(kWidth) * kStar * 4, 0);
  for (int y = 0; y < kStar; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // A point is inside the star when its radius is within the star's outline at that angle.
      float cx = float(x % kStar) - kStar / 2.0f + 0.5f, cy = kStar / 2.0f - float(y) - 0.5f;
      // With cx as the first argument the angle is measured from straight up, clockwise, instead
      // of from the x axis. That makes one tip of each star point up.
      float angle = std::atan2(cx, cy), r = std::hypot(cx, cy);
      // The position within the current fifth of the circle, from 0 to 1. A full turn is added
      // first because atan2 is negative for the left half and fmod would keep that sign.
      float sector =
          std::fmod(angle + 2.0f * float(M_PI), 2.0f * float(M_PI) / 5.0f) / (2.0f * float(M_PI) / 5.0f);
      // The outline runs from radius 29 at a tip (sector 0 or 1) to 12 in the notch between two
      // tips (sector 0.5). At x 32, y 5 the centre offset is (0.5, 26.5), so r is about 26.5 and
      // the edge about 28.5, and the pixel is painted. A radius of 29 also keeps the tips inside
      // the 64-pixel cell, whose half is 32.
      float edge = 12.0f + 17.0f * std::abs(2.0f * sector - 1.0f);
      if (r <= edge) std::copy(&rgba[0], &rgba[0] + 4, &px[(std::size_t(y) * kWidth + x) * 4]);
    }
  return Sprite::Create(kWidth, kStar, std::move(px));
}

// Lays two strips of equal size over each other, grey below and gold as its child. Only the gold
// one is stored in the screen, as the part whose fill can change; the sizes must stay equal or the
// stars no longer line up.
void AddStars(MoreGames_Loading& screen, GameObject* parent, glm::vec2 position, glm::vec2 size) {
  auto* empty = Element("StarsEmpty", parent, position, size)->gameObject().AddComponent<Image>();
  empty->sprite = StarStrip({190, 190, 196, 255});
  screen.stars =
      Element("Stars", &empty->gameObject(), {0.0f, 0.0f}, size)->gameObject().AddComponent<Image>();
  screen.stars->sprite = StarStrip({250, 190, 40, 255});
  screen.stars->type = Image::Type::Filled;
  screen.stars->fillMethod = Image::FillMethod::Horizontal;
  screen.stars->fillOrigin = Image::Left;
}

MoreGames_Loading* AddScreen(GameObject* root) {
  auto* screen = root->AddComponent<MoreGames_Loading>();
  // Without a catalogue the screen simply keeps its own default for fallbackUrl.
  if (auto* catalogue = MoreGameData::Instance) screen->fallbackUrl = catalogue->fallbackUrl;
  return screen;
}

// Both banners share this layout and differ only in the edge they hang from. Unlike the
// interstitial, no splash or ExitButton is assigned to the screen.
GameObject* BuildBanner(GameObject* parent, bool top) {
  auto* rt = RectTransform::Create("MoreGamesBanner", parent);
  // Anchors and pivot sit on the same edge, so the offset of 10 below is the gap between that edge
  // and the banner, negative at the top because it has to point inwards.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, top ? 1.0f : 0.0f};
  rt->anchoredPosition = {0.0f, top ? -10.0f : 10.0f};
  rt->sizeDelta = {900.0f, 130.0f};
  auto* back = rt->gameObject().AddComponent<Image>();
  back->color = {0.97f, 0.97f, 0.95f, 0.97f};
  back->cornerRadius = 18.0f;
  GameObject* b = &rt->gameObject();
  auto* screen = AddScreen(b);
  // Positions count from the middle of the 900-wide banner. The icon spans -430 to -320, the texts
  // -300 to 120 and the button 230 to 430, which leaves 20 free at either end; widening one of
  // them means moving its neighbours.
  screen->icon = PictureElement("Icon", b, {-375.0f, 0.0f}, {110.0f, 110.0f});
  screen->title =
      Label("Title", b, {-90.0f, 25.0f}, {420.0f, 50.0f}, 32, "More games", TextAnchor::MiddleLeft);
  screen->title->bold = true;
  screen->account = Label("Account", b, {-90.0f, -12.0f}, {420.0f, 30.0f}, 22, "", TextAnchor::MiddleLeft);
  AddStars(*screen, b, {-180.0f, -42.0f}, {150.0f, 30.0f});
  screen->download = LabelledButton("Download", b, {330.0f, 0.0f}, {200.0f, 70.0f}, "Download", kGo);
  return b;
}

}  // namespace

MoreGameData* BuildMoreGameData(const CrossPromoSettings& settings) {
  auto* catalogue = GameObject::Create("MoreGameData")->AddComponent<MoreGameData>(settings);
  // Both full-screen layouts are the same screen; it covers whichever canvas it is laid on.
  catalogue->InterstitialTop = BuildMoreGamesInterstitial;
  catalogue->InterstitialBottom = BuildMoreGamesInterstitial;
  // The builders receive nothing but a parent, so the edge is fixed by having one small wrapper
  // for each banner.
  catalogue->BannerTop = BuildMoreGamesBannerTop;
  catalogue->BannerBottom = BuildMoreGamesBannerBottom;
  return catalogue;
}

GameObject* BuildMoreGamesInterstitial(GameObject* parent) {
  auto* root = RectTransform::Create("MoreGamesInterstitial", parent);
  root->Stretch();
  // A translucent dark layer over the whole parent, with the light panel on top of it.
  root->gameObject().AddComponent<Image>()->color = {0.05f, 0.06f, 0.08f, 0.85f};
  auto* panelRt = Element("Panel", &root->gameObject(), {0.0f, 0.0f}, {1120.0f, 600.0f});
  auto* panelImage = panelRt->gameObject().AddComponent<Image>();
  panelImage->color = {0.97f, 0.97f, 0.95f, 1.0f};
  panelImage->cornerRadius = 26.0f;
  GameObject* p = &panelRt->gameObject();

  // The screen component sits on the root, not on the panel, so it belongs to the object that is
  // returned and that also carries the dark layer.
  auto* screen = AddScreen(&root->gameObject());
  // The panel is 1120 wide. The splash covers -535 to 105 and the column of title, stars and
  // button is centred on 345, reaching from 155 to 535, so both keep 25 from the panel's sides.
  screen->splash = PictureElement("Splash", p, {-215.0f, 10.0f}, {640.0f, 360.0f});
  screen->icon = PictureElement("Icon", p, {345.0f, 165.0f}, {150.0f, 150.0f});
  screen->title = Label("Title", p, {345.0f, 50.0f}, {380.0f, 60.0f}, 36, "More games");
  screen->title->bold = true;
  screen->account = Label("Account", p, {345.0f, 5.0f}, {380.0f, 36.0f}, 24, "");
  AddStars(*screen, p, {345.0f, -55.0f}, {250.0f, 50.0f});
  screen->download = LabelledButton("Download", p, {345.0f, -170.0f}, {300.0f, 84.0f}, "Download", kGo);
  screen->ExitButton =
      LabelledButton("Exit", p, {515.0f, 255.0f}, {64.0f, 64.0f}, "X", {0.7f, 0.25f, 0.2f, 1.0f});
  FocusHint::MarkMain(&screen->download->gameObject());
  FocusHint::MarkBack(&screen->ExitButton->gameObject());
  Label("Heading", p, {-215.0f, 240.0f}, {640.0f, 50.0f}, 30, "You may also like", TextAnchor::MiddleLeft)
      ->bold = true;
  return &root->gameObject();
}

GameObject* BuildMoreGamesBannerTop(GameObject* parent) {
  return BuildBanner(parent, true);
}

GameObject* BuildMoreGamesBannerBottom(GameObject* parent) {
  return BuildBanner(parent, false);
}

GameObject* BuildMoreGamesShowcase(GameObject* parent) {
  // No card of its own: offline, or before the list comes, the showcase shows nothing at all.
  auto* rt = Element("MoreGamesShowcase", parent, {0.0f, 0.0f}, {440.0f, 150.0f});
  rt->gameObject().AddComponent<RectMask>();  // the sliding item shows only inside
  auto* showcase = rt->gameObject().AddComponent<MoreGames_MainMenu>();
  // The showcase object itself is the parent for items, which puts them under the mask added
  // above.
  showcase->itemsParent = &rt->gameObject();
  // Only stored here, not called, so the showcase starts without an item. The function captures
  // nothing and takes its parent as an argument, so it can be run more than once.
  showcase->item = [](GameObject* itemsParent) {
    auto* itemRt = Element("Item", itemsParent, {0.0f, 0.0f}, {440.0f, 150.0f});
    GameObject* o = &itemRt->gameObject();
    auto* entry = o->AddComponent<Norvessa::MoreGamesList>();
    entry->icon = PictureElement("Icon", o, {-145.0f, 0.0f}, {120.0f, 120.0f});
    entry->title = Label("Title", o, {70.0f, 20.0f}, {270.0f, 60.0f}, 28, "", TextAnchor::MiddleLeft);
    entry->title->bold = true;
    Label("Hint", o, {70.0f, -30.0f}, {270.0f, 36.0f}, 20, "Tap to get it", TextAnchor::MiddleLeft);
    // The whole item, its card, is the button.
    auto* card = o->AddComponent<Image>();
    card->color = {0.97f, 0.97f, 0.95f, 0.9f};
    card->cornerRadius = 18.0f;
    entry->Download = o->AddComponent<Button>();
    // The listener holds a bare pointer to `entry`, which is a component of the same object as the
    // button that calls it.
    entry->Download->onClick.AddListener([entry] { entry->OnButtonClick(); });
    return o;
  };
  return &rt->gameObject();
}

GameObject* BuildMoreGamesPager(GameObject* parent, const std::filesystem::path& contentDir) {
  // The number of pages and dots both come from the loader's constant, which keeps the images, the
  // dots and the loader's picks matched index by index.
  constexpr int kPages = PagerLoader::kPicks;
  const glm::vec2 view{960.0f, 540.0f};
  auto* panel = RectTransform::Create("MoreGamePager", parent);
  panel->Stretch();
  panel->gameObject().AddComponent<Image>()->color = {0.05f, 0.06f, 0.08f, 0.9f};
  GameObject* p = &panel->gameObject();
  // Over the left of the view, clear of a banner along the top edge.
  Text* heading =
      Label("Heading", p, {-350.0f, 320.0f}, {260.0f, 60.0f}, 36, "More games", TextAnchor::MiddleLeft);
  heading->color = glm::vec4(1.0f);
  heading->gameObject().AddComponent<BannerClearance>();

  auto* loader = p->AddComponent<PagerLoader>();  // before the pager, so its pages are filled first
  loader->contentDir = contentDir;

  auto* viewRt = Element("View", p, {0.0f, 10.0f}, view);
  viewRt->gameObject().AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 1.0f};  // takes the drags
  viewRt->gameObject().AddComponent<RectMask>();
  auto* content = RectTransform::Create("Content", &viewRt->gameObject());
  // Anchored to the middle of the view in width and to both edges in height: sizeDelta then means
  // a width of 960 and, with 0 for y, exactly the view's height.
  content->anchorMin = {0.5f, 0.0f};
  content->anchorMax = {0.5f, 1.0f};
  content->sizeDelta = {view.x, 0.0f};
  // All pages are created at the same position; this function does not spread them out. The order
  // of the pushes makes index i in UIImage the page named i + 1.
  for (int i = 0; i < kPages; ++i) {
    Image* page = PictureElement("Page" + std::to_string(i + 1), &content->gameObject(), {0.0f, 0.0f}, view);
    page->raycastTarget = false;  // drags go to the view
    loader->UIImage.push_back(page);
  }
  auto* scroll = viewRt->gameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = true;
  scroll->vertical = false;
  // The content is only as wide as the view, so holding it within the view's bounds would leave
  // nothing to drag.
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  auto* pager = viewRt->gameObject().AddComponent<MoreGamesPager>();
  pager->ref_pageLoader = loader;
  pager->MoreGamePager = p;

  auto* dots = Element("Dots", p, {0.0f, -290.0f}, {300.0f, 30.0f});
  // Dots are 40 apart around the centre. Five pages, for example, would put them at -80, -40, 0,
  // 40 and 80, since 5 / 2 is 2 in whole numbers.
  for (int i = 0; i < kPages; ++i)
    Element("Dot" + std::to_string(i + 1), &dots->gameObject(), {float(i - kPages / 2) * 40.0f, 0.0f},
            {20.0f, 20.0f})
        ->gameObject()
        .AddComponent<Image>()
        ->cornerRadius = 10.0f;
  // Pager and loader receive the same parent object, so both work on one row of dots, whose
  // children are in page order.
  pager->pageSelectionIcons = &dots->gameObject();
  loader->pageSelectionIcons = &dots->gameObject();
  pager->unselectedPage = Sprite::Solid(18, 18, {150, 150, 160, 255});
  pager->selectedPage = Sprite::Solid(28, 28, {255, 255, 255, 255});

  // The pager gets the button's object rather than the Button component, and no click listener is
  // added here, unlike for Play and Close below.
  pager->prevButton =
      &LabelledButton("Prev", p, {-540.0f, 10.0f}, {72.0f, 120.0f}, "<", {1, 1, 1, 0.25f})->gameObject();
  pager->nextButton =
      &LabelledButton("Next", p, {540.0f, 10.0f}, {72.0f, 120.0f}, ">", {1, 1, 1, 0.25f})->gameObject();
  Button* play = LabelledButton("Play", p, {420.0f, -290.0f}, {220.0f, 64.0f}, "Get it", kGo);
  play->onClick.AddListener([pager] { pager->OpenURl(); });
  FocusHint::MarkMain(&play->gameObject());
  Button* close =
      LabelledButton("Close", p, {580.0f, 320.0f}, {64.0f, 64.0f}, "X", {0.7f, 0.25f, 0.2f, 1.0f});
  close->onClick.AddListener([pager] { pager->Disable(); });
  FocusHint::MarkBack(&close->gameObject());
  return p;
}

GameObject* BuildMoreGamesButton(GameObject* parent, GameObject* pagerPanel) {
  Button* button =
      LabelledButton("MoreGamesButton", parent, {0.0f, 0.0f}, {240.0f, 72.0f}, "More games", kGo);
  // The panel is not part of this button's own tree and may be gone when the click comes. The
  // listener therefore keeps a Ref and tests it before use, where a bare pointer could dangle.
  button->onClick.AddListener([panel = Ref<GameObject>(pagerPanel)] {
    if (auto* p = panel.get()) p->SetActive(true);
  });
  return &button->gameObject();
}

// Does nothing when there is no catalogue or it is not ready, so a caller need not check first and
// must not count on a promotion appearing.
void ShowLoadingPromotion() {
  if (auto* catalogue = MoreGameData::Instance; catalogue && catalogue->IsReady())
    catalogue->ShowMoreGamesInterstitial();
}

// Readiness is not tested here, so an interstitial already on screen can be hidden whatever state
// the catalogue is in.
void HideLoadingPromotion() {
  if (auto* catalogue = MoreGameData::Instance) catalogue->HideMoreGamesInterstitial();
}

}  // namespace game
