/*
 * Keeps the meter's value in the player prefs: a change is written there first, then read back to
 * set the fill.
 */
#include "game/scenery/EnergySystem.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"

namespace game {
using cs::PlayerPrefs;

void EnergySystem::OnEnable() {
  UpdateMeter();
}

void EnergySystem::Start() {
  // Seeds only a missing key, so a saved value stays.
  if (!PlayerPrefs::HasKey("Energy")) PlayerPrefs::SetFloat("Energy", totalEnergy);
  UpdateMeter();
}

void EnergySystem::UpdateEnergy(float value) {
  PlayerPrefs::SetFloat("Energy", PlayerPrefs::GetFloat("Energy", 0.0f) + value);
  UpdateMeter();
}

void EnergySystem::UpdateMeter() {
  currEnergy = PlayerPrefs::GetFloat("Energy", 0.0f);
  if (auto* f = filler.get()) f->SetFillAmount(currEnergy / totalEnergy);
}

}  // namespace game
