#pragma once
#include <SDL.h>

#include <filesystem>
#include <map>

namespace cs {

class InputSystem;
class EventSystem;

// Translates SDL events into our input: keys and controllers to the InputSystem, the mouse's
// left button and touches to the UI's pointer events (drawable pixels, so a high-density display
// points where it draws; touches use pointer ids 0 and up, the mouse EventSystem::kMousePointer), window
// focus to InputSystem::SetFocus. While it lives, the InputSystem names keys as the player's
// layout prints them. Controllers are opened and closed as they are plugged in and out.
//
// The window's loop calls Handle for every event it polls, before Engine::Step. Touch positions
// are scaled by Canvas::ScreenSize(), which the window keeps up to date. A device's accelerometer,
// where SDL has one, reports the screen's tilt; in a browser the page reports it through
// curbside_tilt (the device's motion, which SDL does not read there).
class SdlInput {
 public:
  // Either may be null; its events are then dropped.
  SdlInput(InputSystem* input, EventSystem* ui);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Handle(const SDL_Event& event);
  // Reads the controller mappings (SDL's gamecontrollerdb.txt lines) of `file` when it is there,
  // for pads SDL does not know; the number read, with a line in the log. A file that is not
  // there reads none; one that cannot be read (not a regular file, too large, malformed) is named
  // in the log.
  int AddMappings(const std::filesystem::path& file);
  // A reading of the push against gravity in the device's axes, with the picture's turn in
  // degrees; the first one says a tilt sensor exists.
  void ReportTilt(float x, float y, float z, int screenDegrees);

 private:
  void HandleController(const SDL_Event& event);
  void HandleTouch(const SDL_TouchFingerEvent& finger, Uint32 type);

  InputSystem* input_;
  EventSystem* ui_;
  bool controllerSubsystem_ = false;
  bool sensorSubsystem_ = false;
  SDL_Sensor* accelerometer_ = nullptr;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids to small pointer ids
};

}  // namespace cs
