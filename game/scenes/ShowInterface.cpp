/*
 * Puts a button that starts a show on the game over card and another on the level clear card, and
 * builds a hidden banner under the root. Both buttons begin inactive and are handed to a ShowOffer
 * on their panel. AttachShowBanner later finds the banner's pieces by path, so the object names
 * used while building and those looked up there must stay the same.
 */
#include "game/scenes/ShowInterface.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Text.h"
#include "game/gameplay_ui/CardFit.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/replay/LevelShow.h"
#include "game/replay/ShowOffer.h"
#include "game/scenes/UiKit.h"

namespace game {
using cs::GameObject;
using namespace ui;

namespace {

// The kind is given here and again in the button's click handler, so the two must agree or the
// offer and the show it starts would differ.
void Offer(GameObject* panel, LevelShow::Kind kind, cs::Button* button) {
  auto* offer = panel->AddComponent<ShowOffer>();
  offer->kind = kind;
  offer->button = &button->gameObject();
  button->gameObject().SetActive(false);
}

}  // namespace

void BuildShowInterface(GameObject* root, UIManager& ui) {
  if (GameObject* panel = ui.gameOverPanel.get())
    if (GameObject* card = panel->FindPath("Card")) {
      // Between the continue offer and the bottom row.
      cs::Button* watch =
          MakeButton("WatchHowButton", card, {kTopCenter, kTopCenter, {0.0f, -364.0f}, {380.0f, 56.0f}},
                     "WATCH HOW", kYellow, [] { LevelShow::Play(LevelShow::Kind::Demo); });
      Offer(panel, LevelShow::Kind::Demo, watch);
      // The row's bounds come from the button's placement: its top is 364 below the card's top and
      // it is 56 high, so it ends at 420. Change them together.
      if (auto* fit = card->GetComponent<CardFit>()) fit->AddRow({&watch->gameObject()}, 364.0f, 420.0f);
    }
  if (GameObject* panel = ui.levelClearPanel.get())
    if (GameObject* card = panel->FindPath("Card")) {
      // Right of the row of stars, clear of the title above.
      cs::Button* replay =
          MakeButton("ReplayButton", card, {kTopRight, kTopRight, {-12.0f, -118.0f}, {112.0f, 56.0f}},
                     "REPLAY", kBlue, [] { LevelShow::Play(LevelShow::Kind::Replay); });
      replay->gameObject().FindPath("Label")->GetComponent<cs::Text>()->fontSize = 20;
      Relayout(card, CanvasFit::Layout::Phone,
               {{"ReplayButton", {kTopRight, kTopRight, {-12.0f, -106.0f}, {124.0f, 84.0f}}},
                {"ReplayButton/Label", CaptionSize(26)}});
      Offer(panel, LevelShow::Kind::Replay, replay);
    }

  // Over the race clock, which a show does not run.
  GameObject* banner =
      Element("ShowBanner", root, {kTopCenter, kTopCenter, {0.0f, -14.0f}, {1240.0f, 96.0f}});
  GameObject* card = Card("Card", banner, {kCenter, kCenter, {0.0f, 0.0f}, {340.0f, 96.0f}}, kCard, 24.0f);
  Label("Title", card, {kTopCenter, kTopCenter, {0.0f, -4.0f}, {320.0f, 52.0f}}, "DEMO", 48, kYellow);
  Label("Clock", card, {kBottomCenter, kBottomCenter, {0.0f, 4.0f}, {320.0f, 36.0f}}, "", 30, kWhite);
  cs::Button* skip =
      MakeButton("SkipButton", banner, {kRight, kRight, {-6.0f, 0.0f}, {150.0f, 80.0f}}, "SKIP", kGrey, [] {
        // With no show running, or a ShowRun of another type, the cast gives null and the click
        // does nothing.
        if (auto* show = dynamic_cast<LevelShow*>(ShowRun::Instance)) show->Skip();
      });
  cs::FocusHint::MarkBack(&skip->gameObject());
  GameObject* notice =
      Card("Notice", banner, {kTopCenter, kTopCenter, {0.0f, -260.0f}, {640.0f, 90.0f}}, kCard, 28.0f);
  Caption("Text", notice, "Demo not available", 40, kYellow);
  // Hidden on its own account, so that activating the banner does not bring up the notice too.
  notice->SetActive(false);
  banner->SetActive(false);
}

void AttachShowBanner(LevelShow& show, GameObject& root) {
  GameObject* banner = root.FindPath("ShowBanner");
  // Without a banner the show's fields are left as they were.
  if (!banner) return;
  show.banner = banner;
  if (GameObject* t = banner->FindPath("Card/Title")) show.title = t->GetComponent<cs::Text>();
  if (GameObject* c = banner->FindPath("Card/Clock")) show.clock = c->GetComponent<cs::Text>();
  show.notice = banner->FindPath("Notice");
  if (GameObject* n = banner->FindPath("Notice/Text")) show.noticeText = n->GetComponent<cs::Text>();
}

}  // namespace game
