#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace cs {

// The sounds the engine can make at start-up, so no audio file ships: two music loops, interface
// clicks and ticks, jingles and effects, and a loopable engine hum. Each takes the clip's name.
class StockClips {
 public:
  static ClipPtr CalmLoop(std::string name = "calm_loop");        // relaxed, major: menus
  static ClipPtr DrivingLoop(std::string name = "driving_loop");  // quicker, minor: on the road
  static ClipPtr Click(std::string name = "click");
  static ClipPtr Tick(std::string name = "tick");
  static ClipPtr HighTick(std::string name = "high_tick");  // the last of a countdown
  static ClipPtr SuccessJingle(std::string name = "success_jingle");
  static ClipPtr FailJingle(std::string name = "fail_jingle");
  static ClipPtr Siren(std::string name = "siren");  // loops
  static ClipPtr Crash(std::string name = "crash");
  static ClipPtr Buzz(std::string name = "buzz");             // something went wrong
  static ClipPtr Chime(std::string name = "chime");           // something went right
  static ClipPtr Sparkle(std::string name = "sparkle");       // a reward appears
  static ClipPtr EngineHum(std::string name = "engine_hum");  // loops; pitch it with speed
};

}  // namespace cs
