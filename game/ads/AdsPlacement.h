#pragma once

namespace game {

// The ten moments at which the game may show an interstitial; callers only announce them.
class AdsPlacement {
 public:
  virtual ~AdsPlacement() = default;
  virtual void OnLoading() = 0;
  virtual void OnHomeButton() = 0;
  virtual void OnNextButton() = 0;
  virtual void OnReplayButton() = 0;
  virtual void OnGamePause() = 0;
  virtual void OnGameFail() = 0;
  virtual void OnGameComplete() = 0;
  virtual void OnMoreGames() = 0;
  virtual void OnExitScreen() = 0;
  virtual void OnSettingsScreen() = 0;
};

}  // namespace game
