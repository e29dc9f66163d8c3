#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace cs {

// How a car drives: plain data with defaults for a nimble hatchback. Units are SI unless the
// name says otherwise. JSON keys are the field names; absent keys keep their defaults.
struct CarTuning {
  // body
  float mass = 1200.0f;  // kg
  float length = 4.1f;   // body box, m
  float width = 1.8f;
  float height = 1.3f;
  float groundClearance = 0.25f;     // from the ground to the bottom of the body box at rest
  float centerOfMassHeight = 0.45f;  // above the ground; low keeps it upright in turns

  // wheels
  float wheelBase = 2.5f;  // front to rear axle
  float track = 1.55f;     // left to right wheel centres
  float wheelRadius = 0.33f;
  float wheelWidth = 0.22f;
  float grip = 1.6f;           // tyre friction coefficient
  float handbrakeGrip = 0.5f;  // share of the rear grip left while the handbrake is held
  float rollInfluence = 0.1f;  // 0: no body roll from tyre forces, 1: full

  // suspension
  float suspensionStiffness = 40.0f;   // per kg of car, per wheel (Bullet's convention)
  float suspensionCompression = 4.0f;  // damping while compressing
  float suspensionRelaxation = 5.0f;   // damping while extending
  float suspensionRestLength = 0.3f;
  float suspensionTravel = 0.2f;

  // drive
  float engineForce = 5500.0f;        // N at the wheels, all four driven
  float topSpeed = 110.0f;            // km/h
  float reverseSpeed = 20.0f;         // km/h
  float brakeForce = 10000.0f;        // N, all wheels
  float handbrakeForce = 6000.0f;     // N, rear wheels
  float rollingResistance = 1000.0f;  // N, slows a coasting car (engine braking included)

  // steering
  float steerLock = 35.0f;           // degrees at walking pace
  float steerLockAtTopSpeed = 6.0f;  // degrees at top speed; in between it eases down
  float steerSpeed = 3.0f;           // steering travel per second (1 = from centre to full lock)
  float steerReturnSpeed = 5.0f;     // the same, back towards the centre

  // The steering lock in degrees at a speed in km/h.
  float SteerLockAt(float kmh) const;

  // Reads the fields present in `j`; throws std::runtime_error naming the field when one has the
  // wrong type or an impossible value.
  static CarTuning FromJson(const nlohmann::json& j);
};

}  // namespace cs
