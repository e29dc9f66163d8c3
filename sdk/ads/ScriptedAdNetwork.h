#pragma once
#include <string>
#include <vector>

#include "sdk/ads/AdNetwork.h"

namespace cs {
class ScriptRunner;
}

namespace cs::ads {

// An ad network that does only what it is told: loads stay pending until filled or failed, a
// shown ad stays up until closed or rewarded. Ads are addressed by their name (the slot).
class ScriptedAdNetwork : public AdNetwork {
 public:
  struct LoadRecord {
    std::string name;
    std::string unitId;
    AdRequest request;
  };

  bool autoFill = false;  // fill every load the moment it starts

  const std::vector<LoadRecord>& loads() const { return loads_; }
  int LoadsOf(const std::string& name) const;

  // Fills or fails the pending loads of the ads called `name` ("all": every pending load);
  // returns how many there were.
  int FillPending(const std::string& name);
  int FailPending(const std::string& name, const std::string& reason = "no fill");
  // Closes the full-screen ad on screen; false when there is none.
  bool Close();
  // Plays the rewarded video on screen to its end: the reward, then the close. False when it is
  // not on screen.
  bool FinishRewardedVideo(const Reward& reward = {"coins", 10});
  // The name of the full-screen ad on screen, or "none".
  std::string ShownName() const;

 protected:
  void OnLoadRequested(AdUnit& unit) override;

 private:
  std::vector<AdUnit*> Pending(const std::string& name) const;
  std::vector<LoadRecord> loads_;
};

// The automation commands: `ad fill SLOT|all`, `ad fail SLOT|all`, `ad close`, `ad reward`, and
// the getter `get ad shown`.
void AddAdCommands(ScriptRunner& runner, ScriptedAdNetwork& network);

}  // namespace cs::ads
