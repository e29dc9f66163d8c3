#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/text/TextCatalogue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frontend/render/FontFaces.h"
#include "frontend/render/FontFinder.h"
#include "frontend/render/GlUiPass.h"
#include "frontend/render/TextLayout.h"
#include "game/gameplay_ui/CanvasFit.h"
#include "game/gameplay_ui/WorldMarker.h"
#include "game/settings/TextSize.h"
#include "sdk/ads/AdNetwork.h"
#include "tests/e2e/ScreenWalk.h"

namespace game::test {
namespace {
using cs::Rect;

struct Drawn {
  bool seen = true;
  Rect box;  // window pixels, y up
  std::string shown, path;
  const cs::GameObject* object = nullptr;
  int pixelSize = 0;  // of a label's font
  // What covers it wrongly, unless a layer over the whole screen hides it later (a full-screen ad).
  bool faulty = false;
  std::string fault = {};

  void Fault(const std::string& what) {
    if (!faulty) fault = what;
    faulty = true;
  }
};

bool Within(const cs::GameObject* o, const cs::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Parts of one drawing: the nearest parent of both is itself drawn (a padlock's pieces on it).
bool OnOneCard(const cs::GameObject* a, const cs::GameObject* b) {
  const cs::GameObject* o = a->parent();
  while (o && !Within(b, o)) o = o->parent();
  return o && o->GetComponent<cs::Image>();
}

// Parts of one group of the screen: a parent other than the scene's root holds both.
bool OfOneGroup(const cs::GameObject* a, const cs::GameObject* b) {
  for (const cs::GameObject* o = a->parent(); o && o->parent(); o = o->parent())
    if (Within(b, o)) return true;
  return false;
}

std::string PathOf(const cs::GameObject& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

Rect ToWindow(const cs::Canvas& canvas, const cs::RectTransform& rt, const Rect& local) {
  const glm::mat3 m = rt.LocalToCanvas();
  glm::vec2 lo{1e9f}, hi{-1e9f};
  for (glm::vec2 c : {local.min(), local.max(), glm::vec2(local.x, local.y + local.height),
                      glm::vec2(local.x + local.width, local.y)}) {
    glm::vec2 p = glm::vec2(m * glm::vec3(c, 1.0f)) * canvas.scaleFactor();
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// The window each screen is checked in, and what a finger and an eye need of it there (0: nothing).
struct Window {
  int width, height;
  float minTextPixels = 0.0f, minTapPixels = 0.0f;
};

// Each screen of the game in one window and one language, laid out as the renderer lays it out: every
// label's lines fit its box and the window, no two labels in sight overlap, every word shown has a
// translation, and on a phone every word is large enough to read and every button to press.
class ScreenCheck : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    try {
      fonts = std::make_unique<cs::FontFaces>(cs::FindUiFont(false), cs::FindUiFont(true));
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
  }
  void TearDown() override {
    cs::Canvas::SetScreenSize(1280, 720);
    cs::Text::SetSizeScale(1.0f);
    ScreenWalk::TearDown();
  }

  void WalkIn(const Window& w, const std::string& language) {
    window = w;
    cs::Canvas::SetScreenSize(w.width, w.height);
    Walk(language);
  }

  void Visit(const std::string& screen) override {
    SCOPED_TRACE(language + " " + std::to_string(window.width) + "x" + std::to_string(window.height) + " " +
                 std::to_string(TextSize::Percent()) + "% " + screen);
    ++screens;
    std::vector<Drawn> texts, buttons, cards;
    const Rect shown{0, 0, static_cast<float>(window.width), static_cast<float>(window.height)};
    auto* catalogue = cs::TextCatalogue::Instance();
    ASSERT_NE(catalogue, nullptr);
    // A tap area the size of the screen (the splash's), or a layer over a whole screen.
    auto screenSized = [&](const Rect& b) {
      return b.width * b.height > 0.5f * window.width * window.height;
    };
    for (cs::Canvas* canvas : cs::Canvas::ActiveCanvasesInDrawOrder()) {
      canvas->ForEachGraphicInDrawOrder([&](cs::Graphic& g, const Rect* clip) {
        const cs::RectTransform* rt = g.rectTransform();
        if (!rt || g.DrawColor().a < 0.05f) return;
        if (dynamic_cast<cs::Image*>(&g)) {
          const Rect box = ToWindow(*canvas, *rt, rt->rect());
          if (g.raycastTarget) {
            // What a layer over them takes, a finger cannot reach.
            for (Drawn& b : buttons)
              if (Inside(b.box, box, 0.0f) && !Within(&g.gameObject(), b.object)) b.seen = false;
            // Buttons and the views that take drags (the pager's pages).
            auto* button = g.gameObject().GetComponent<cs::Selectable>();
            const bool drags = g.gameObject().GetComponent<cs::ScrollRect>() != nullptr;
            if (((button && button->interactable()) || drags) && !clip)
              buttons.push_back({true, box, "", PathOf(g.gameObject()), &g.gameObject()});
          }
          if (g.DrawColor().a < 0.5f) return;
          // A layer over (most of) the screen hides what is under it, faults and all.
          const bool layer = screenSized(box);
          if (layer)
            for (auto* drawn : {&texts, &cards})
              for (Drawn& d : *drawn)
                if (Inside(d.box, box, 0.0f)) d.seen = d.faulty = false;
          // A card or a button does not lie over the edge of another card: one is inside the other
          // (a button on its card, a ring round its button) or clear of it.
          const std::string over = PathOf(g.gameObject());
          if (!layer) {
            Drawn card{true, box, "", over, &g.gameObject()};
            for (const Drawn& c : cards) {
              const float w = std::min(c.box.max().x, box.max().x) - std::max(c.box.x, box.x);
              const float h = std::min(c.box.max().y, box.max().y) - std::max(c.box.y, box.y);
              const bool nested = Inside(box, c.box, 1.0f) || Inside(c.box, box, 1.0f) ||
                                  Within(&g.gameObject(), c.object) || Within(c.object, &g.gameObject()) ||
                                  OnOneCard(&g.gameObject(), c.object);
              if (w > 2.0f && h > 2.0f && c.seen && !nested)
                card.Fault(over + " lies over the edge of " + c.path);
            }
            cards.push_back(card);
          }
          // A panel covers no part of a label, and hides it whole only where it is part of the
          // label's own group (a padlock over a level's number), not a card of another group.
          for (Drawn& t : texts) {
            if (!t.seen) continue;
            const std::string words = "\"" + t.shown + "\" (" + t.path + ")";
            if (Inside(t.box, box, 0.0f)) {
              t.seen = false;
              if (!layer && !OfOneGroup(&g.gameObject(), t.object))
                t.Fault(words + " is hidden under " + over);
              continue;
            }
            const float w = std::min(t.box.x + t.box.width, box.x + box.width) - std::max(t.box.x, box.x);
            const float h = std::min(t.box.y + t.box.height, box.y + box.height) - std::max(t.box.y, box.y);
            if (w > 2.0f && h > 2.0f) t.Fault(words + " is partly covered by " + over);
          }
          return;
        }
        auto* text = dynamic_cast<cs::Text*>(&g);
        if (!text || text->text.empty()) return;
        const std::string words = cs::ShownText(*text);
        const float scale = canvas->scaleFactor();
        const float pixels = cs::TextPixelsPerUnit(scale, *rt);  // what the renderer lays the lines out in
        const cs::TextLayout layout = cs::FitText(*text, words, *fonts, pixels);
        const std::string path = PathOf(text->gameObject());
        if (text->translate)
          EXPECT_TRUE(catalogue->Covers(text->text))
              << path << ": no translation for \"" << text->text << "\"";
        const Rect r = rt->rect();
        const Rect bounds = layout.Bounds();
        EXPECT_TRUE(layout.Fits(r, pixels))
            << path << ": \"" << words << "\" needs " << bounds.width << " x " << bounds.height
            << " in a box of " << r.width << " x " << r.height << " (" << layout.lines.size() << " lines)";
        Rect box = ToWindow(*canvas, *rt, layout.InkBounds(fonts->Get(text->bold, layout.pixelSize), pixels));
        if (clip) {
          // A list masks what scrolls out of its view; only the part inside is read.
          const float k = scale;
          const Rect c{clip->x * k, clip->y * k, clip->width * k, clip->height * k};
          const float x0 = std::max(box.x, c.x), y0 = std::max(box.y, c.y);
          const float x1 = std::min(box.x + box.width, c.x + c.width);
          const float y1 = std::min(box.y + box.height, c.y + c.height);
          if (x1 <= x0 || y1 <= y0) return;
          box = {x0, y0, x1 - x0, y1 - y0};
        }
        // A sign on the 3D scene moves with the camera; only what stays on screen is held to its place.
        if (text->gameObject().GetComponentInParent<WorldMarker>()) return;
        EXPECT_TRUE(Inside(box, shown, 1.0f)) << path << ": \"" << words << "\" leaves the window";
        texts.push_back({true, box, words, path, &text->gameObject(), layout.pixelSize});
      });
      // The ring round the button keys and pads are on is drawn over the canvas: it may frame
      // the button's own caption, but no other words.
      auto* focus = engine->GetSystem<cs::FocusNavigator>();
      const cs::GameObject* focused = focus ? focus->outlined() : nullptr;
      const auto* target = focused ? focused->GetComponent<cs::RectTransform>() : nullptr;
      if (target && target->canvas() == canvas) {
        const Rect r = target->rect();
        auto grown = [&](float by) {
          return ToWindow(*canvas, *target, {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by});
        };
        const Rect inner = grown(cs::GlUiPass::kFocusGap), outer = grown(cs::GlUiPass::kFocusReach);
        for (const Drawn& t : texts) {
          if (!t.seen || Inside(t.box, inner, 1.0f)) continue;
          const float w = std::min(t.box.max().x, outer.max().x) - std::max(t.box.x, outer.x);
          const float h = std::min(t.box.max().y, outer.max().y) - std::max(t.box.y, outer.y);
          EXPECT_FALSE(w > 1.0f && h > 1.0f)
              << "\"" << t.shown << "\" (" << t.path << ") is partly hidden by the focus ring of "
              << PathOf(*focused);
        }
      }
    }
    for (auto* drawn : {&texts, &cards})
      for (const Drawn& d : *drawn) EXPECT_FALSE(d.faulty) << d.fault;
    // Words in sight are large enough to read; a button a finger can press is as wide and as high
    // as a fingertip. On a phone both keep out of the top-left corner, where the page puts its
    // full-screen button.
    const bool phone = window.minTapPixels > 0.0f;
    const float corner = CanvasFit::kPageCorner * cs::Canvas::PixelsPerPoint();
    auto inCorner = [&](const Rect& b) { return b.x < corner && b.y + b.height > window.height - corner; };
    for (const Drawn& t : texts)
      if (t.seen) {
        EXPECT_GE(static_cast<float>(t.pixelSize), window.minTextPixels)
            << t.path << ": \"" << t.shown << "\" is too small to read";
        EXPECT_FALSE(phone && inCorner(t.box))
            << t.path << ": \"" << t.shown << "\" is under the page's button";
      }
    for (const Drawn& b : buttons)
      if (b.seen) {
        EXPECT_GE(std::min(b.box.width, b.box.height), window.minTapPixels)
            << b.path << " is " << b.box.width << " x " << b.box.height << " pixels, too small for a finger";
        EXPECT_TRUE(Inside(b.box, shown, 1.0f)) << b.path << " leaves the window";
        EXPECT_FALSE(phone && inCorner(b.box) && !screenSized(b.box))
            << b.path << " is under the page's button";
      }
    // Nothing a player reads or presses sits under a banner on a phone, but for a full-screen ad
    // over the banner.
    if (auto* network = cs::ads::AdNetwork::Current(); network && phone && !network->showing())
      for (const Rect& banner : network->BannerScreenRects())
        for (const auto* drawn : {&texts, &buttons})
          for (const Drawn& d : *drawn) {
            const float w = std::min(d.box.max().x, banner.max().x) - std::max(d.box.x, banner.x);
            const float h = std::min(d.box.max().y, banner.max().y) - std::max(d.box.y, banner.y);
            EXPECT_FALSE(d.seen && w > 1.0f && h > 1.0f && !screenSized(d.box))
                << d.path << (d.shown.empty() ? "" : " \"" + d.shown + "\"") << " is under the banner";
          }
    auto same = [](float x, float y) { return std::abs(x - y) <= 1.0f; };
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        if (!texts[i].seen || !texts[j].seen) continue;
        const Rect& a = texts[i].box;
        const Rect& b = texts[j].box;
        if (same(a.x, b.x) && same(a.y, b.y) && same(a.width, b.width) && same(a.height, b.height))
          continue;  // one drawn over the other on purpose, as a filled star over its slot
        const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        EXPECT_FALSE(w > 2.0f && h > 2.0f)
            << "\"" << texts[i].shown << "\" (" << texts[i].path << ") overlaps \"" << texts[j].shown
            << "\" (" << texts[j].path << ")";
      }
  }

  Window window{800, 600};
  std::string language;
  std::unique_ptr<cs::FontFaces> fonts;
  int screens = 0;
};

// At 800 x 600 in every language and at every text size.
class ScreensFit : public ScreenCheck, public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

TEST_P(ScreensFit, EveryScreenAt800x600) {
  language = std::get<0>(GetParam());
  cs::PlayerPrefs::SetInt(TextSize::pref, std::get<1>(GetParam()));
  WalkIn({800, 600}, language);
  EXPECT_FLOAT_EQ(cs::Text::SizeScale(), static_cast<float>(std::get<1>(GetParam())) / 100.0f);
  EXPECT_GE(screens, 20);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensFit,
                         ::testing::Combine(::testing::Values("en", "de", "fr", "es", "pt_BR", "it", "pl"),
                                            ::testing::ValuesIn(TextSize::Options())),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param));
                         });

// A phone held upright and on its side (a window pixel is a CSS pixel here), with the menu's banner
// on screen: words of 14 pixels and buttons of 44, in English and in German.
class PhoneScreensFit : public ScreenCheck,
                        public ::testing::WithParamInterface<std::tuple<Window, const char*>> {};

TEST_P(PhoneScreensFit, EveryScreenReadsAndPresses) {
  language = std::get<1>(GetParam());
  WithBanner();
  WalkIn(std::get<0>(GetParam()), language);
  EXPECT_GE(screens, 20);
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneScreensFit,
                         ::testing::Combine(::testing::Values(Window{390, 844, 14.0f, 44.0f},
                                                              Window{844, 390, 14.0f, 44.0f}),
                                            ::testing::Values("en", "de")),
                         [](const auto& info) {
                           const Window& w = std::get<0>(info.param);
                           return std::to_string(w.width) + "x" + std::to_string(w.height) + "_" +
                                  std::get<1>(info.param);
                         });

// The test ads' own screens over the menu, as the desktop network draws them, on phones and desktops.
class AdScreensFit : public ScreenCheck, public ::testing::WithParamInterface<Window> {};

TEST_P(AdScreensFit, TheTestAdsReadAndClose) {
  language = "en";
  window = GetParam();
  cs::Canvas::SetScreenSize(window.width, window.height);
  ads = AdBackEnd::Desktop;
  Install();
  StartToMenu();
  engine->RunFor(3.5);  // every ad loaded (each a second after its request)
  Click("MainMenuCanvas/MainMenuPanel/SettingsButton");
  ASSERT_TRUE(engine->RunUntil([this] { return Active("TestAds/Interstitial"); }, 5.0));
  Visit("interstitial");
  Click("TestAds/Interstitial/Close");
  Click("MainMenuCanvas/SettingsPanel/Card/BackButton");
  Click("MainMenuCanvas/MainMenuPanel/FreeCoinsButton");
  ASSERT_TRUE(Active("TestAds/RewardedVideo"));
  Visit("rewarded-video");
}

INSTANTIATE_TEST_SUITE_P(Windows, AdScreensFit,
                         ::testing::Values(Window{390, 844, 14.0f, 44.0f}, Window{844, 390, 14.0f, 44.0f},
                                           Window{1280, 720}, Window{800, 600}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::test
