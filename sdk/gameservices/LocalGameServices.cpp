/*
 * Serves sign-in, scores and achievements from a local profile, checking ids against the
 * catalogue. Requests are worked out at once, but their completions go into reports_ and run at
 * the next BeginFrame, so a caller is not called back from inside its own request.
 * InitializeInstance must come before Authenticate, and the screens, reports and score requests
 * need a signed-in player. Callers that ask during a sign-in wait in signInWaiting_ until
 * FinishSignIn answers them all.
 */
#include "sdk/gameservices/LocalGameServices.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "sdk/gameservices/ServicesScreens.h"
#include "sdk/gameservices/SignInOverlay.h"

namespace cs::gameservices {

LocalGameServices::LocalGameServices(std::filesystem::path profileFile, Catalogue catalogue)
    : profile_(std::move(profileFile)), catalogue_(std::move(catalogue)) {}

LocalGameServices::~LocalGameServices() {
  // The overlay can outlive this object and holds a plain pointer to it, so the pointer is cleared
  // here.
  if (auto* overlay = overlay_.get())
    if (auto* signIn = overlay->GetComponent<SignInOverlay>()) signIn->services = nullptr;
}

void LocalGameServices::Debug(const std::string& line) const {
  if (debugLog_) Log::Info("[game services] " + line);
}

void LocalGameServices::InitializeInstance(const ClientConfiguration& configuration) {
  initialized_ = true;
  showOverlay_ = configuration.showSignInOverlay;
  Debug("initialised");
}

void LocalGameServices::Report(Completion done, bool success) {
  // An empty completion is dropped here, so callers may pass none.
  if (done) reports_.push_back([done = std::move(done), success] { done(success); });
}

void LocalGameServices::BeginFrame() {
  // The queue is emptied before anything runs. A completion that makes another request adds to the
  // fresh reports_, which waits for the next frame and leaves this loop undisturbed.
  auto due = std::move(reports_);
  reports_.clear();
  for (auto& report : due) report();
}

void LocalGameServices::Authenticate(Completion done) {
  if (!initialized_) {
    Log::Warning("[game services] sign-in asked for before the client was initialised");
    Report(std::move(done), false);
    return;
  }
  if (authenticated_) {
    Report(std::move(done), true);
    return;
  }
  signInWaiting_.push_back(std::move(done));
  // A live overlay is the sign that a sign-in is under way.
  if (overlay_) return;  // this sign-in joins the one in progress
  Debug("signing in " + catalogue_.playerName);
  // With no overlay to show, the sign-in succeeds at once, though its completions still wait for
  // BeginFrame.
  if (!showOverlay_ || !Engine::Instance()) {
    FinishSignIn(true);
    return;
  }
  ServicesScreen screen = BuildSignInOverlay(catalogue_.playerName);
  Engine::Current().DontDestroyOnLoad(screen.root);  // a scene change does not cut the sign-in short
  auto* signIn = screen.root->AddComponent<SignInOverlay>();
  signIn->services = this;
  signIn->seconds = signInSeconds;
  screen.closeButton->onClick.AddListener([signIn] { signIn->Cancel(); });
  overlay_ = screen.root;
}

void LocalGameServices::FinishSignIn(bool success) {
  // Lets a later Authenticate start a new sign-in. This drops the reference and does not itself
  // destroy the overlay.
  overlay_ = nullptr;
  authenticated_ = success;
  Debug(success ? "signed in" : "sign-in cancelled");
  // Moved out first so that the list is empty for the next sign-in; every waiting caller gets the
  // same result.
  auto waiting = std::move(signInWaiting_);
  signInWaiting_.clear();
  for (auto& done : waiting) Report(std::move(done), success);
}

void LocalGameServices::SignOut() {
  authenticated_ = false;
  Debug("signed out");
}

void LocalGameServices::ShowAchievementsUI() {
  if (!authenticated_) return;
  std::vector<AchievementRow> rows;
  for (auto& a : catalogue_.achievements) {
    auto state = profile_.GetAchievement(a.id);
    rows.push_back({a.title, state.steps, a.totalSteps, state.unlocked});
  }
  ServicesScreen screen = BuildAchievementsScreen(rows);
  screen.closeButton->onClick.AddListener(
      [root = Ref<GameObject>(screen.root)] { Engine::Current().Destroy(root.get()); });
}

void LocalGameServices::ShowLeaderboardUI() {
  if (!authenticated_) return;
  const LeaderboardInfo* board = catalogue_.FindLeaderboard(defaultLeaderboard_);
  // An unset or unknown default falls back to the first leaderboard in the catalogue.
  if (!board && !catalogue_.leaderboards.empty()) board = &catalogue_.leaderboards.front();
  if (!board) {
    Log::Warning("[game services] no leaderboard to show");
    return;
  }
  std::vector<LeaderboardScore> rows;
  int rank = 0;
  // Ranks follow the profile's order and count up from 1, so equal scores still get different
  // ranks.
  for (std::int64_t score : profile_.Scores(board->id))
    rows.push_back({catalogue_.playerName, score, ++rank});
  ServicesScreen screen = BuildLeaderboardScreen(board->title, rows);
  screen.closeButton->onClick.AddListener(
      [root = Ref<GameObject>(screen.root)] { Engine::Current().Destroy(root.get()); });
}

// Adds steps to the stored progress, capped at the total: 8 of 10 plus 5 gives 10 and unlocks. An
// achievement with totalSteps 0 counts as having one step. One already unlocked succeeds without
// being written again.
bool LocalGameServices::UpdateAchievement(const AchievementInfo& info, int steps) {
  auto state = profile_.GetAchievement(info.id);
  if (state.unlocked) return true;
  int total = std::max(info.totalSteps, 1);
  state.steps = std::min(total, state.steps + steps);
  state.unlocked = state.steps >= total;
  if (state.unlocked) Debug("achievement unlocked: " + info.title);
  return profile_.SetAchievement(info.id, state);
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent, Completion done) {
  const AchievementInfo* info = catalogue_.FindAchievement(achievementId);
  // NaN and infinities are refused before the conversion to int below, which is undefined for NaN.
  // Values above 100 are accepted and capped.
  bool ok = authenticated_ && info && std::isfinite(percent) && percent >= 0.0;
  if (ok) {
    int total = std::max(info->totalSteps, 1);
    // Rounded down, so 55 percent of 8 steps is 4. With a total of 1, anything under 100 percent
    // gives 0 and does not unlock.
    int target = int(std::floor(std::min(percent, 100.0) / 100.0 * total));
    // The percentage is an overall position while UpdateAchievement adds, so only the difference
    // is passed: 4 stored and a target of 6 adds 2. A target below the stored steps adds 0, so
    // progress does not go back.
    ok = UpdateAchievement(*info, std::max(0, target - profile_.GetAchievement(achievementId).steps));
  }
  Debug("progress " + achievementId + (ok ? " reported" : " refused"));
  Report(std::move(done), ok);
}

void LocalGameServices::IncrementAchievement(const std::string& achievementId, int steps, Completion done) {
  const AchievementInfo* info = catalogue_.FindAchievement(achievementId);
  // Only incremental achievements take steps.
  bool ok = authenticated_ && info && info->totalSteps > 0 && steps > 0 && UpdateAchievement(*info, steps);
  Debug("increment " + achievementId + (ok ? " reported" : " refused"));
  Report(std::move(done), ok);
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) {
  // AddScore is last in the chain, so nothing is stored when signed out or when the leaderboard is
  // unknown.
  bool ok =
      authenticated_ && catalogue_.FindLeaderboard(leaderboardId) && profile_.AddScore(leaderboardId, score);
  Debug("score " + std::to_string(score) + " to " + leaderboardId + (ok ? " posted" : " refused"));
  Report(std::move(done), ok);
}

// One local player: every row is theirs, in every collection and time span, and their best is the
// top row, so a board centred on them starts at the top too.
void LocalGameServices::LoadScores(const std::string& leaderboardId, LeaderboardStart, int rowCount,
                                   LeaderboardCollection, LeaderboardTimeSpan,
                                   std::function<void(const LeaderboardScoreData&)> done) {
  LeaderboardScoreData data;
  data.leaderboardId = leaderboardId;
  data.valid = authenticated_ && catalogue_.FindLeaderboard(leaderboardId);
  if (data.valid) {
    const auto& scores = profile_.Scores(leaderboardId);
    // Filled from the top score whatever rowCount is, so a request for no rows still reports the
    // player's best. With no scores the rank stays 0.
    if (!scores.empty()) data.playerScore = {catalogue_.playerName, scores.front(), 1};
    // A rowCount of zero or less gives no rows; 2 out of three scores gives ranks 1 and 2.
    for (std::size_t i = 0; i < scores.size() && int(i) < rowCount; ++i)
      data.scores.push_back({catalogue_.playerName, scores[i], int(i) + 1});
  }
  // Uses the same queue as Report, so answers arrive in the order they were queued. The data is
  // copied in, so scores added before delivery do not change it.
  if (done) reports_.push_back([done = std::move(done), data] { done(data); });
}

}  // namespace cs::gameservices
