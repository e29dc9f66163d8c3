#pragma once
#include <cstdint>

namespace game {

enum class RewardVideoResults { Completed = 0, Skipped = 1, Failed = 2 };

// What a caller wants granted for a watched video; the ad manager only carries it back.
enum class RewardType {
  Cash = 0,
  Gold = 1,
  Coins = 2,
  Grenades = 3,
  Health = 4,
  OpenPanel = 5,
  HackSystem = 6,
  props = 7,
  UnlockPins = 8,
  Double = 9,
  MainMenuCash = 10,
  DoubleReward = 11,
  FlashBang = 12,
  DamageGrenade = 13,
  Time = 14,
  Stamina = 15,
  Energy = 16,
  UnlockLevel = 17,
  Continue = 18,
};

}  // namespace game
