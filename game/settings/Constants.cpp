/*
 * Keeps settings and running totals in the preferences store and holds no copy, so each getter
 * reads the store afresh. Volumes, dead zone and render scale are limited both when written and
 * when read, so an out-of-range value in the store does not reach a caller. The dead zone and the
 * pedal mode must also reach the running input system, which their Apply methods do by reading the
 * stored value back.
 */
#include "game/settings/Constants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {
using cs::PlayerPrefs;

namespace {
// These strings are the stored keys: changing one makes the player's saved value read as absent,
// and so as its default.
constexpr const char* soundPref = "sound";
constexpr const char* musicPref = "music";
constexpr const char* musicVolumePref = "MusicVolume";
constexpr const char* soundVolumePref = "SoundVolume";
constexpr const char* stickDeadZonePref = "StickDeadZone";
constexpr const char* renderScalePref = "RenderScale";  // the window reads it too
constexpr const char* totalCashPref = "TotalCash";
constexpr const char* totalScorePref = "TotalScore";
constexpr const char* vehicleControlPref = "VehicleControl";

// Totals are 32-bit in the store; a sum past the range sticks at its end instead of wrapping.
int Clamped(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

bool Constants::isSoundOn() {
  return PlayerPrefs::GetInt(soundPref, 0) == 0;
}

bool Constants::isMusicOn() {
  return PlayerPrefs::GetInt(musicPref, 0) == 0;
}

void Constants::setSound(int val) {
  PlayerPrefs::SetInt(soundPref, val);
}

void Constants::setMusic(int val) {
  PlayerPrefs::SetInt(musicPref, val);
}

int Constants::GetMusicVolume() {
  return std::clamp(PlayerPrefs::GetInt(musicVolumePref, 100), 0, 100);
}

int Constants::GetSoundVolume() {
  return std::clamp(PlayerPrefs::GetInt(soundVolumePref, 100), 0, 100);
}

void Constants::SetMusicVolume(int percent) {
  PlayerPrefs::SetInt(musicVolumePref, std::clamp(percent, 0, 100));
}

void Constants::SetSoundVolume(int percent) {
  PlayerPrefs::SetInt(soundVolumePref, std::clamp(percent, 0, 100));
}

float Constants::GetStickDeadZone() {
  float zone = PlayerPrefs::GetFloat(stickDeadZonePref, cs::InputSystem::kStickDeadZone);
  // The clamp cannot repair a NaN, since comparisons with it are false, so a non-finite value
  // gives the default first.
  if (!std::isfinite(zone)) return cs::InputSystem::kStickDeadZone;
  return std::clamp(zone, cs::InputSystem::kMinStickDeadZone, cs::InputSystem::kMaxStickDeadZone);
}

void Constants::SetStickDeadZone(float zone) {
  zone = std::clamp(zone, cs::InputSystem::kMinStickDeadZone, cs::InputSystem::kMaxStickDeadZone);
  // Rounds to whole hundredths, 0.237 to 0.24, before storing; ApplyStickDeadZone then reads that
  // back, so the input system gets the rounded value.
  PlayerPrefs::SetFloat(stickDeadZonePref, std::round(zone * 100.0f) / 100.0f);
  ApplyStickDeadZone();
}

bool Constants::GetSoundCaptions() {
  return cs::PlayerPrefs::GetInt("SoundCaptions", 1) != 0;
}

void Constants::SetSoundCaptions(bool shown) {
  cs::PlayerPrefs::SetInt("SoundCaptions", shown ? 1 : 0);
}

// Only an exact 1 turns the toggle on, while captions count as on for whatever is not 0.
bool Constants::GetPedalToggle() {
  return cs::PlayerPrefs::GetInt("PedalToggle", 0) == 1;
}

void Constants::SetPedalToggle(bool toggle) {
  cs::PlayerPrefs::SetInt("PedalToggle", toggle ? 1 : 0);
  ApplyPedalToggle();
}

// Without an engine or an input system nothing is handed over; the stored value waits for the next
// call.
void Constants::ApplyPedalToggle() {
  if (auto* engine = cs::Engine::Instance())
    if (auto* input = engine->GetSystem<cs::InputSystem>()) input->SetPedalToggle(GetPedalToggle());
}

void Constants::ApplyStickDeadZone() {
  if (auto* engine = cs::Engine::Instance())
    if (auto* input = engine->GetSystem<cs::InputSystem>()) input->SetStickDeadZone(GetStickDeadZone());
}

float Constants::GetRenderScale() {
  float scale = PlayerPrefs::GetFloat(renderScalePref, 0.0f);
  // Zero means the window chooses, so it must leave before the clamp, which would turn it into
  // 0.5. A stored 0.3 does become 0.5, and 1.5 becomes 1.
  if (!std::isfinite(scale) || scale <= 0.0f) return 0.0f;
  return std::clamp(scale, 0.5f, 1.0f);
}

void Constants::SetRenderScale(float scale) {
  PlayerPrefs::SetFloat(renderScalePref, scale <= 0.0f ? 0.0f : std::clamp(scale, 0.5f, 1.0f));
}

float Constants::MusicLevel() {
  // A volume of 70 gives 0.7. Switching music off leaves the stored volume alone, so switching it
  // on again brings it back.
  return isMusicOn() ? static_cast<float>(GetMusicVolume()) / 100.0f : 0.0f;
}

float Constants::SoundLevel() {
  return isSoundOn() ? static_cast<float>(GetSoundVolume()) / 100.0f : 0.0f;
}

int Constants::GetTotalCash() {
  return PlayerPrefs::GetInt(totalCashPref, 0);
}

void Constants::SetTotalCash(int newVal) {
  // The sum is made in 64 bits because an int could overflow before the clamp: 2147483000 plus
  // 3000 stops at 2147483647.
  PlayerPrefs::SetInt(totalCashPref, Clamped(std::int64_t{GetTotalCash()} + newVal));
}

void Constants::ConsumeTotalCash(int consumeCash) {
  // The floor turns 500 minus 800 into 0, and Clamped still guards the top, which a negative
  // consumeCash could pass.
  PlayerPrefs::SetInt(totalCashPref,
                      Clamped(std::max<std::int64_t>(std::int64_t{GetTotalCash()} - consumeCash, 0)));
}

int Constants::GetTotalScore() {
  return PlayerPrefs::GetInt(totalScorePref, 0);
}

void Constants::SetTotalScore(int newVal) {
  PlayerPrefs::SetInt(totalScorePref, Clamped(std::int64_t{GetTotalScore()} + newVal));
}

std::string Constants::GetVehicleControl() {
  return PlayerPrefs::GetString(vehicleControlPref, "tilt");
}

void Constants::SetVehicleControl(std::string newVal) {
  PlayerPrefs::SetString(vehicleControlPref, newVal);
}

}  // namespace game
