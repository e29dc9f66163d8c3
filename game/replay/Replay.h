#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/DrivingAxes.h"

namespace game {

// One recorded park: the driving axes the car acted on at every fixed physics step from the
// scene's first step, and what the run came to. Fed back step by step, the same physics drives
// the same run whatever the drawing rate.
struct Replay {
  static constexpr std::uint32_t kMaxSteps = 50 * 60 * 30;  // half an hour of driving

  int level = 0;
  int car = 0;
  std::uint32_t contentHash = 0;    // GameContent::contentHash when it was recorded
  std::uint32_t raceStartStep = 0;  // the first step with the race clock running
  float timeLeft = 0.0f;            // on the step clock, when the bay took the car
  glm::vec3 finalPosition{0.0f};
  float finalHeading = 0.0f;  // degrees
  std::vector<cs::DrivingAxes> steps;

  // The time left when the bay takes the car on step `parkStep` of a race with `limit` seconds
  // that started on step `raceStart`: counted in whole physics steps, so it is the same at
  // any frame rate.
  static float TimeLeft(float limit, std::uint32_t raceStart, std::size_t parkStep);

  // The file form: a fixed header, the steps deflated, and a checksum of everything before it.
  std::string Encode() const;
  // The replay, or nullopt with the reason in `error` (truncated, damaged, another format, or a
  // field no recording can hold: a non-finite number, a race that starts after the last step).
  static std::optional<Replay> Decode(std::string_view bytes, std::string& error);

  // What the race clock and the count of steps may part by: a frame or two.
  static constexpr float kClockSlack = 1.0f;
  // Whether the run could have been driven on a level of `limit` seconds with `cars` cars: the
  // car one of them, the race no longer than the limit, and no more time left than the limit and
  // the steps driven leave. Nullopt when it could, else what is impossible.
  std::optional<std::string> Impossible(float limit, std::size_t cars) const;
};

}  // namespace game
