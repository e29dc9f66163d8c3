/*
 * Handles a pick in one call: the button sound, then the stored steering choice, then hiding its
 * own object.
 */
#include "game/vehicle/VehicleSettings.h"

#include "game/common/WithSoundController.h"
#include "game/settings/Constants.h"

namespace game {

void VehicleSettings::ControlSelection(const std::string& choice) {
  WithSoundController([](auto& sound) { sound.ButtonSoundPlay(); });
  Constants::SetVehicleControl(choice == "tilt" ? "tilt" : "buttons");
  gameObject().SetActive(false);
}

}  // namespace game
