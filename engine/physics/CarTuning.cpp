/*
 * Turns a JSON object into a checked set of driving values and works out how far the wheels may
 * steer at a given speed. FromJson starts from the struct's defaults and hands one field at a time
 * to Read, which overwrites it only when the key is present and its value passes. The first bad
 * value throws, so a caller gets a whole tuning or none.
 */
#include "engine/physics/CarTuning.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace cs {

namespace {
void Read(const nlohmann::json& j, const char* key, float& field, float lo, float hi) {
  auto it = j.find(key);
  // An absent key keeps the default, but a key set to null is present and fails the number test
  // below.
  if (it == j.end()) return;
  if (!it->is_number()) throw std::runtime_error(std::string("car tuning: '") + key + "' is not a number");
  // Checked as a double: a number beyond float's range has no float to turn into.
  double v = it->get<double>();
  // Written as a negated test so that NaN, which fails both comparisons, is refused too.
  if (!(v >= lo && v <= hi))
    throw std::runtime_error(std::string("car tuning: '") + key + "' = " + std::to_string(v) +
                             " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  field = float(v);
}
}  // namespace

float CarTuning::SteerLockAt(float kmh) const {
  // The sign is dropped, so reversing narrows the lock as well, and past topSpeed it stays at
  // steerLockAtTopSpeed. With the defaults, 55 km/h gives f = 0.5 and a weight of 0.5 * 1.5 =
  // 0.75, so the lock is 35 - 29 * 0.75 = 13.25 degrees.
  float f = std::min(std::fabs(kmh) / topSpeed, 1.0f);
  // Eases out: most of the lock goes in the first part of the speed range, where cars get twitchy.
  return steerLock + (steerLockAtTopSpeed - steerLock) * f * (2.0f - f);
}

CarTuning CarTuning::FromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("car tuning: expected an object");
  CarTuning t;
  constexpr float kBig = 1e6f;
  Read(j, "mass", t.mass, 50.0f, 50000.0f);
  Read(j, "length", t.length, 0.5f, 20.0f);
  Read(j, "width", t.width, 0.3f, 5.0f);
  Read(j, "height", t.height, 0.3f, 5.0f);
  Read(j, "groundClearance", t.groundClearance, 0.0f, 2.0f);
  Read(j, "centerOfMassHeight", t.centerOfMassHeight, 0.0f, 3.0f);
  Read(j, "wheelBase", t.wheelBase, 0.3f, 15.0f);
  Read(j, "track", t.track, 0.3f, 5.0f);
  Read(j, "wheelRadius", t.wheelRadius, 0.05f, 2.0f);
  Read(j, "wheelWidth", t.wheelWidth, 0.02f, 2.0f);
  Read(j, "grip", t.grip, 0.05f, 10.0f);
  Read(j, "handbrakeGrip", t.handbrakeGrip, 0.0f, 1.0f);
  Read(j, "rollInfluence", t.rollInfluence, 0.0f, 1.0f);
  Read(j, "suspensionStiffness", t.suspensionStiffness, 1.0f, 1000.0f);
  Read(j, "suspensionCompression", t.suspensionCompression, 0.0f, 100.0f);
  Read(j, "suspensionRelaxation", t.suspensionRelaxation, 0.0f, 100.0f);
  Read(j, "suspensionRestLength", t.suspensionRestLength, 0.01f, 2.0f);
  Read(j, "suspensionTravel", t.suspensionTravel, 0.01f, 2.0f);
  Read(j, "engineForce", t.engineForce, 0.0f, kBig);
  // The lower limit keeps SteerLockAt from dividing by zero.
  Read(j, "topSpeed", t.topSpeed, 1.0f, 500.0f);
  Read(j, "reverseSpeed", t.reverseSpeed, 0.0f, 200.0f);
  Read(j, "brakeForce", t.brakeForce, 0.0f, kBig);
  Read(j, "handbrakeForce", t.handbrakeForce, 0.0f, kBig);
  Read(j, "rollingResistance", t.rollingResistance, 0.0f, kBig);
  Read(j, "steerLock", t.steerLock, 0.0f, 80.0f);
  Read(j, "steerLockAtTopSpeed", t.steerLockAtTopSpeed, 0.0f, 80.0f);
  Read(j, "steerSpeed", t.steerSpeed, 0.01f, 100.0f);
  Read(j, "steerReturnSpeed", t.steerReturnSpeed, 0.01f, 100.0f);
  return t;
}

}  // namespace cs
