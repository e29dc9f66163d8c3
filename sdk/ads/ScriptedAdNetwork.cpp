/*
 * Lets a test script decide the fate of every ad load. Each load is recorded and then waits,
 * unless autoFill is set, until FillPending or FailPending picks it by name. Close and
 * FinishRewardedVideo act on the full-screen ad that is showing. AddAdCommands puts the same
 * operations within reach of a ScriptRunner.
 */
#include "sdk/ads/ScriptedAdNetwork.h"

#include <algorithm>
#include <ostream>

#include "engine/automation/ScriptRunner.h"

namespace cs::ads {

void ScriptedAdNetwork::OnLoadRequested(AdUnit& unit) {
  // Recorded before any fill, so loads_ also counts loads that autoFill completes at once.
  loads_.push_back({unit.name(), unit.unitId(), unit.lastRequest().value_or(AdRequest{})});
  if (autoFill) Fill(unit);
}

int ScriptedAdNetwork::LoadsOf(const std::string& name) const {
  return static_cast<int>(
      std::count_if(loads_.begin(), loads_.end(), [&](auto& l) { return l.name == name; }));
}

// Gives a separate list, so FillPending and FailPending can change loading states, or set off new
// loads, while walking it. Such new loads are not part of the returned count. The name "all" is
// reserved and matches every loading unit.
std::vector<AdUnit*> ScriptedAdNetwork::Pending(const std::string& name) const {
  std::vector<AdUnit*> out;
  for (AdUnit* unit : units())
    if (unit->loading() && (name == "all" || unit->name() == name)) out.push_back(unit);
  return out;
}

int ScriptedAdNetwork::FillPending(const std::string& name) {
  auto pending = Pending(name);
  for (AdUnit* unit : pending) Fill(*unit);
  return static_cast<int>(pending.size());
}

int ScriptedAdNetwork::FailPending(const std::string& name, const std::string& reason) {
  auto pending = Pending(name);
  for (AdUnit* unit : pending) Fail(*unit, reason);
  return static_cast<int>(pending.size());
}

bool ScriptedAdNetwork::Close() {
  if (!showing()) return false;
  CloseShowing();
  return true;
}

bool ScriptedAdNetwork::FinishRewardedVideo(const Reward& reward) {
  if (!RewardedVideoShowing()) return false;
  // The reward comes first, while the video is still the ad being shown.
  RewardShowing(reward);
  CloseShowing();
  return true;
}

std::string ScriptedAdNetwork::ShownName() const {
  return showing() ? showing()->name() : "none";
}

// Both lambdas keep a reference to the network, so it must outlive their use by the runner. A
// returned string is the error message and nullopt means success.
void AddAdCommands(ScriptRunner& runner, ScriptedAdNetwork& network) {
  runner.AddCommand("ad", [&network](auto& w, auto&, auto&) -> std::optional<std::string> {
    const std::string verb = w.empty() ? "" : w[0];
    if ((verb == "fill" || verb == "fail") && w.size() == 2) {
      int n = verb == "fill" ? network.FillPending(w[1]) : network.FailPending(w[1]);
      // Matching nothing is an error, so a mistyped slot or a load that never started shows up in
      // the script.
      if (n == 0) return "no pending ad load for " + w[1];
      return std::nullopt;
    }
    if (verb == "close" && w.size() == 1) {
      if (!network.Close()) return "no ad on screen";
      return std::nullopt;
    }
    if (verb == "reward" && w.size() == 1) {
      if (!network.FinishRewardedVideo()) return "the rewarded video is not on screen";
      return std::nullopt;
    }
    return "usage: ad fill SLOT|all | ad fail SLOT|all | ad close | ad reward";
  });
  runner.AddGetter("ad", [&network](auto& w, auto&, auto& out) -> std::optional<std::string> {
    if (w.size() != 1 || w[0] != "shown") return "usage: get ad shown";
    out << network.ShownName() << "\n";
    return std::nullopt;
  });
}

}  // namespace cs::ads
