/*
 * Keeps a single manager alive across scenes and passes the game's requests on to the platform's
 * game services. Login configures and activates the service before it asks for a sign-in, and the
 * other calls go through whatever service is active. Reports and screens test Authenticated()
 * first, while SetLeaderBoard needs only an active service. Answers come back in callbacks, and
 * those that touch components hold Refs because the objects may be destroyed in the meantime.
 */
#include "game/services/GPGSManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/services/GPGSIds.h"
#include "sdk/gameservices/GameServices.h"

using namespace cs;
using namespace cs::gameservices;

namespace game {

GPGSManager* GPGSManager::Instance = nullptr;

namespace {
// Logs the outcome of a request once the service answers.
Completion LogOutcome(std::string success, std::string failure) {
  // The strings are moved into the closure because the answer can come after this function has
  // returned.
  return [success = std::move(success), failure = std::move(failure)](bool ok) {
    Log::Info(ok ? success : failure);
  };
}
}  // namespace

void GPGSManager::Awake() {
  // A second manager, as when its scene loads again, removes its whole object and leaves the first
  // one in Instance.
  if (Instance) {
    Engine::Current().Destroy(&gameObject());
    return;
  }
  Instance = this;
  Engine::Current().DontDestroyOnLoad(&gameObject());
}

void GPGSManager::OnDestroy() {
  // A duplicate is destroyed too, and must not clear the pointer to the manager that stays.
  if (Instance == this) Instance = nullptr;
}

bool GPGSManager::Authenticated() const {
  auto* platform = GameServices::Active();
  return platform && platform->IsAuthenticated();
}

void GPGSManager::Login() {
  // Authenticated() stays false until the answer arrives, so the flag is what stops a second press
  // from sending another request.
  if (Authenticated() || mAuthenticating) {
    Log::Warning("Ignoring repeated call to Authenticate().");
    return;
  }
  auto* services = GameServices::Current();
  if (!services) {
    Log::Warning("Login failed: no game services on this platform");
    return;
  }
  services->InitializeInstance(ClientConfiguration::Default());
  services->SetDebugLogEnabled(true);
  services->Activate();
  services->SetDefaultLeaderboardForUI(GPGSIds::leaderboard_world_ranking);
  // Set before the request: if the callback ran inside the call, setting it afterwards would leave
  // it true and block later sign-ins.
  mAuthenticating = true;
  services->Authenticate([self = Ref<GPGSManager>(this)](bool success) {
    if (self) self->mAuthenticating = false;
    if (success)
      Log::Info("Login successful!");
    else
      Log::Warning("Login failed: the player is not signed in to the game services");
  });
}

void GPGSManager::SignOut() {
  if (auto* platform = GameServices::Active()) platform->SignOut();
}

// Opens one of the services' screens when signed in; otherwise starts a sign-in, and the player
// presses again once it is done.
void GPGSManager::ShowScreen(void (GameServices::*open)()) {
  // The check also proves Active() non-null for the call through the member pointer.
  if (Authenticated()) {
    (GameServices::Active()->*open)();
    return;
  }
  Login();
  Log::Info("Play Services not Authenticated");
}

void GPGSManager::ShowAchievementsUI() {
  ShowScreen(&GameServices::ShowAchievementsUI);
}

void GPGSManager::ShowLeaderboardUI() {
  ShowScreen(&GameServices::ShowLeaderboardUI);
}

void GPGSManager::UnlockAchievement(const std::string& achievementId) {
  if (!Authenticated()) {
    Log::Info("Play Services not Authenticated");
    return;
  }
  GameServices::Active()->ReportProgress(achievementId, 100.0,
                                         LogOutcome("LB_  UnlockAchievement", "LB_ not  UnlockAchievement"));
}

void GPGSManager::UnlockAchievement(const std::string& achievementId, std::int32_t steps) {
  if (!Authenticated()) {
    Log::Info("Play Services not Connected");
    return;
  }
  GameServices::Active()->IncrementAchievement(
      achievementId, steps, LogOutcome("LB_ IncrementAchievement", "LB_ not  IncrementAchievement"));
}

void GPGSManager::LeaderBoardScore(std::int32_t score, const std::string& leaderboardId) {
  if (!Authenticated()) {
    Log::Info("Play Services not Authenticated");
    return;
  }
  GameServices::Active()->ReportScore(std::int64_t(score), leaderboardId,
                                      LogOutcome("LB_  PostScore", "LB_ not  PostScore"));
}

void GPGSManager::SetLeaderBoard(Text* name, Text* score, Text* rank) {
  auto* platform = GameServices::Active();
  if (!platform) return;  // nothing to ask before the first sign-in
  // The labels may belong to a screen that is gone by the time the answer comes.
  Ref<Text> nameLabel(name), scoreLabel(score), rankLabel(rank);
  platform->LoadScores(GPGSIds::leaderboard_world_ranking, LeaderboardStart::PlayerCentered, 1,
                       LeaderboardCollection::Public, LeaderboardTimeSpan::AllTime,
                       [nameLabel, scoreLabel, rankLabel](const LeaderboardScoreData& data) {
                         // Without valid data the labels keep their text.
                         if (!data.valid) return;
                         auto write = [](const Ref<Text>& label, const std::string& text) {
                           if (!label) return;
                           label->text = text;
                           Log::Debug("LeaderBoard_" + text);
                         };
                         // The active service is looked up again when the answer comes; without
                         // one the name is left alone, but rank and score are still written.
                         if (auto* services = GameServices::Active()) write(nameLabel, services->UserName());
                         write(rankLabel, std::to_string(data.playerScore.rank));
                         write(scoreLabel, std::to_string(data.playerScore.value));
                       });
}

}  // namespace game
