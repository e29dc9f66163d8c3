#pragma once
#include <string>

namespace game {

enum class GameMode { Endless = 0, Normal = 1 };

// The shared settings and totals, read and written straight through to the preferences store so
// every screen sees a change at once. The switches store 0 for on, so a fresh install plays sound.
class Constants {
 public:
  Constants() = delete;

  // The game's levels, numbered 1 to kLevelCount.
  static constexpr int kLevelCount = 10;

  static constexpr const char* selectedVehiclePref = "SelectedVehicle_";
  static constexpr const char* endlessHighScorePref = "HighScore";
  static constexpr const char* carRecommendedPref = "CarRecommended";
  static constexpr const char* videoPlayCounterPref = "VideoPlayCounter";  // 1 once the intro played

  // The level choices ("Mode", "SelectedLevel", "CurrentLevel") are LevelChoice's.

  static bool isSoundOn();
  static bool isMusicOn();
  static void setSound(int val);
  static void setMusic(int val);
  // How loud music (with the jingles) and the effects play while their switch is on: 0..100 %,
  // 100 on a fresh install; a stored value out of range reads as its nearest end.
  static int GetMusicVolume();
  static int GetSoundVolume();
  static void SetMusicVolume(int percent);
  static void SetSoundVolume(int percent);
  // The controller stick's dead zone (0.05..0.5, 0.2 on a fresh install); setting it also hands
  // it to the running input system.
  static float GetStickDeadZone();
  static void SetStickDeadZone(float zone);
  static void ApplyStickDeadZone();  // the saved one, to the running input system
  // Whether a press of a pedal's key or button holds it down until the next press ("PedalToggle" 1)
  // rather than for as long as it is held (0, a fresh install); setting it applies it at once.
  static bool GetPedalToggle();
  static void SetPedalToggle(bool toggle);
  static void ApplyPedalToggle();
  // Whether the race writes each sound cue out at its edge ("SoundCaptions" 1, a fresh install) or
  // not (0).
  static bool GetSoundCaptions();
  static void SetSoundCaptions(bool shown);
  // The 3D view's resolution as a share of the window's, 0.5..1, or 0 for the window to pick it
  // (a fresh install; also what a stored value that is not a number reads as).
  static float GetRenderScale();
  static void SetRenderScale(float scale);
  // The level a sound plays at now: its volume as a fraction, 0 with its switch off.
  static float MusicLevel();
  static float SoundLevel();

  static int GetTotalCash();
  static void SetTotalCash(int newVal);           // adds newVal to the balance
  static void ConsumeTotalCash(int consumeCash);  // never leaves the balance below 0
  static int GetTotalScore();
  static void SetTotalScore(int newVal);  // adds newVal to the score

  static std::string GetVehicleControl();
  static void SetVehicleControl(std::string newVal);
};

}  // namespace game
