#pragma once

namespace game {

// Whether the parking aids are on, saved as "ParkingAids" (1 on, 0 off). Until the player sets
// it, they are on in the first levels, where a new player learns to park, and off after.
class ParkingAidsSetting {
 public:
  static constexpr const char* kKey = "ParkingAids";
  static constexpr int kLastLevelOnByDefault = 3;

  static bool On(int level);
  static void Set(bool on);
};

}  // namespace game
