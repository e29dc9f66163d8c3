/*
 * Builds the manager's object and three menu buttons that act on it. The buttons share one look
 * from ServicesButton and differ in name, label and the action run on a press. No button keeps a
 * pointer to the manager: each press goes through GPGSManager::Instance, so the buttons can be
 * built before it or outlive it.
 */
#include "game/services/ServicesPrefabs.h"

#include <functional>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "game/settings/Constants.h"

using namespace cs;

namespace game {

namespace {
GameObject* ServicesButton(const char* name, const char* label, GameObject* parent,
                           std::function<void(GPGSManager&)> press) {
  auto* rt = RectTransform::Create(name, parent);
  rt->sizeDelta = {240.0f, 72.0f};
  auto* image = rt->gameObject().AddComponent<Image>();
  image->color = {0.16f, 0.45f, 0.78f, 1.0f};
  image->cornerRadius = 14.0f;
  auto* textRt = RectTransform::Create("Text", &rt->gameObject());
  textRt->Stretch();
  auto* text = textRt->gameObject().AddComponent<Text>();
  text->text = label;
  text->fontSize = 24;
  text->bold = true;
  rt->gameObject().AddComponent<Button>()->onClick.AddListener([press = std::move(press)] {
    // With no manager in place a press does nothing.
    if (auto* services = GPGSManager::Instance) press(*services);
  });
  return &rt->gameObject();
}
}  // namespace

GPGSManager* BuildGPGSManager() {
  return GameObject::Create("GPGSManager")->AddComponent<GPGSManager>();
}

GameObject* BuildLeaderboardButton(GameObject* parent) {
  return ServicesButton("LeaderboardButton", "LEADERBOARD", parent,
                        [](GPGSManager& s) { s.ShowLeaderboardUI(); });
}

GameObject* BuildAchievementsButton(GameObject* parent) {
  return ServicesButton("AchievementsButton", "ACHIEVEMENTS", parent,
                        [](GPGSManager& s) { s.ShowAchievementsUI(); });
}

GameObject* BuildPostScoreButton(GameObject* parent) {
  return ServicesButton("PostScoreButton", "POST BEST", parent, [](GPGSManager& s) {
    // LeaderBoardScore would only log when signed out, so the sign-in is started here and this
    // press posts nothing.
    if (!s.Authenticated()) {
      s.Login();
      return;
    }
    // A player with no saved score posts 0.
    s.LeaderBoardScore(PlayerPrefs::GetInt(Constants::endlessHighScorePref, 0),
                       GPGSIds::leaderboard_world_ranking);
  });
}

}  // namespace game
