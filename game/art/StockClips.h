#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Sequencer.h"

namespace game {

// The sounds the engine can make at start-up, so no audio file ships: two music loops, interface
// clicks and ticks, jingles and effects, and a loopable engine hum. Each takes the clip's name.
class StockClips {
 public:
  static cs::ClipPtr CalmLoop(std::string name = "calm_loop");        // relaxed, major: menus
  static cs::ClipPtr DrivingLoop(std::string name = "driving_loop");  // quicker, minor: on the road
  // The two loops' scores, rendered by the two above.
  static cs::Sequencer CalmArrangement();
  static cs::Sequencer DrivingArrangement();
  static cs::ClipPtr Click(std::string name = "click");
  static cs::ClipPtr Tick(std::string name = "tick");
  static cs::ClipPtr HighTick(std::string name = "high_tick");  // the last of a countdown
  static cs::ClipPtr SuccessJingle(std::string name = "success_jingle");
  static cs::ClipPtr FailJingle(std::string name = "fail_jingle");
  static cs::ClipPtr Siren(std::string name = "siren");  // loops
  static cs::ClipPtr Crash(std::string name = "crash");
  static cs::ClipPtr Buzz(std::string name = "buzz");               // something went wrong
  static cs::ClipPtr Chime(std::string name = "chime");             // something went right
  static cs::ClipPtr Sparkle(std::string name = "sparkle");         // a reward appears
  static cs::ClipPtr EngineHum(std::string name = "engine_hum");    // loops; pitch it with speed
  static cs::ClipPtr SensorBeep(std::string name = "sensor_beep");  // one pip of a parking sensor
  static cs::ClipPtr SensorTone(std::string name = "sensor_tone");  // loops: the sensor's steady tone
};

}  // namespace game
