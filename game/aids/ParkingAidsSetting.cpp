/*
 * Reads and writes the switch in PlayerPrefs; the level only matters while no choice has been
 * saved.
 */
#include "game/aids/ParkingAidsSetting.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game {

bool ParkingAidsSetting::On(int level) {
  int byDefault = level <= kLastLevelOnByDefault ? 1 : 0;
  return cs::PlayerPrefs::GetInt(kKey, byDefault) != 0;
}

void ParkingAidsSetting::Set(bool on) {
  cs::PlayerPrefs::SetInt(kKey, on ? 1 : 0);
}

}  // namespace game
