#include "game/bot/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CarController.h"
#include "game/bot/LevelRoute.h"
#include "game/bot/TrackRoute.h"
#include "game/session/GameManager.h"
#include "game/session/Level.h"
#include "game/session/ShowRun.h"
#include "game/vehicle/PlayerController.h"

namespace game {
namespace {

bool autoplay = false;

constexpr float kReverseSpeed = 8.0f;  // km/h backing into a bay
constexpr float kArrived = 0.35f;      // m short of the path's end counts as there
constexpr float kStill = 0.6f;         // km/h
// On the open road: fast enough for the ramp jumps and the boss clocks, aiming further ahead.
constexpr float kRoadCruise = 80.0f, kRoadCorner = 38.0f;
constexpr float kRoadLookAhead = 6.0f, kRoadLookAheadTime = 0.55f;
constexpr std::size_t kKeptLegs = 8;  // legs kept behind the car

glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.z};
}

}  // namespace

void SetAutoplay(bool on) {
  autoplay = on;
}
bool AutoplayEnabled() {
  return autoplay;
}

void AutoPilot::Begin(const LevelRoute& route, const glm::vec3& carPosition) {
  path_.assign(1, carPosition);
  path_.insert(path_.end(), route.points.begin(), route.points.end());
  bayCenter_ = route.bayCenter;
  reverseIn_ = route.reverseIn;
  if (!reverseIn_) path_.push_back(bayCenter_);
  segment_ = 0;
  endless_ = false;
  pace_ = Pace{};
  phase_ = Phase::Forward;
}

void AutoPilot::BeginEndless(const glm::vec3& carPosition) {
  path_.assign(1, carPosition);
  segment_ = 0;
  endless_ = true;
  pace_ = {kRoadCruise, kRoadCorner, kRoadLookAhead, kRoadLookAheadTime};
  lastPiece_ = nullptr;
  phase_ = Phase::Forward;
}

void AutoPilot::FollowPieces(const GameManager& gm) {
  cs::GameObject* piece = gm.endless.newTrack.get();
  if (!piece || lastPiece_ == piece) return;
  lastPiece_ = piece;
  if (auto* route = piece->GetComponent<TrackRoute>()) {
    const cs::Transform& t = piece->transform();
    glm::vec3 forward = t.rotation() * glm::vec3(0, 0, 1);
    for (const glm::vec3& local : route->points) {
      glm::vec3 p = t.TransformPoint(local);
      // Only points ahead of the path so far: the first piece starts behind the car.
      if (glm::dot(p - path_.back(), forward) > 0.5f) path_.push_back(p);
    }
  }
  if (segment_ > kKeptLegs) {
    path_.erase(path_.begin(), path_.begin() + static_cast<std::ptrdiff_t>(segment_ - kKeptLegs));
    segment_ = kKeptLegs;
  }
}

void AutoPilot::Rejoin(const glm::vec3& carPosition) {
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < path_.size(); ++i) {
    glm::vec2 a = Flat(path_[i]), b = Flat(path_[i + 1]), p = Flat(carPosition);
    glm::vec2 ab = b - a;
    float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    float d = glm::distance(p, a + ab * t);
    if (d < best) {
      best = d;
      segment_ = i;
    }
  }
  phase_ = Phase::Forward;
}

AutoPilot::Controls AutoPilot::Follow(const cs::CarController& car, bool reverse, bool& arrived) {
  const cs::Transform& t = car.transform();
  glm::vec2 pos = Flat(t.position());

  // Where along the path the car is: move on past every segment whose end it has passed.
  float along = 0.0f;
  while (true) {
    glm::vec2 a = Flat(path_[segment_]), b = Flat(path_[segment_ + 1]);
    float len = std::max(glm::distance(a, b), 1e-3f);
    along = glm::dot(pos - a, (b - a) / len);
    if (along < len || segment_ + 2 >= path_.size()) break;
    ++segment_;
  }
  glm::vec2 a = Flat(path_[segment_]), b = Flat(path_[segment_ + 1]);
  float segLen = std::max(glm::distance(a, b), 1e-3f);
  glm::vec2 dir = (b - a) / segLen;
  float remainingOnSegment = segLen - along;
  float remaining = remainingOnSegment;
  for (std::size_t i = segment_ + 1; i + 1 < path_.size(); ++i)
    remaining += glm::distance(Flat(path_[i]), Flat(path_[i + 1]));

  // The pursuit point: the look-ahead further along the path, or its end.
  float lookAhead = pace_.lookAhead + pace_.lookAheadTime * std::max(car.speed(), 0.0f) / 3.6f;
  glm::vec2 target = a + dir * std::max(along, 0.0f);
  float ahead = lookAhead;
  for (std::size_t i = segment_; ahead > 0.0f && i + 1 < path_.size(); ++i) {
    glm::vec2 from = i == segment_ ? target : Flat(path_[i]);
    glm::vec2 to = Flat(path_[i + 1]);
    float len = glm::distance(from, to);
    if (len >= ahead || i + 2 >= path_.size()) {
      target = len > 1e-4f ? from + (to - from) * std::min(1.0f, ahead / len) : to;
      break;
    }
    ahead -= len;
    target = to;
  }
  // Near the end, aim past it along the last leg, so the car comes in straight.
  if (remaining < lookAhead) target = Flat(path_.back()) + dir * (lookAhead - remaining);

  Controls c;
  arrived = remaining <= kArrived;
  if (arrived) return c;

  // Pure pursuit: the arc through the pursuit point, as a share of the steering lock.
  glm::vec3 local = glm::inverse(t.rotation()) * (glm::vec3(target.x, 0.0f, target.y) - t.position());
  float forwardDist = reverse ? -local.z : local.z;
  float alpha = std::atan2(local.x, forwardDist);
  float ld = std::max(glm::length(glm::vec2(local.x, local.z)), 1.0f);
  float delta = std::atan(2.0f * car.tuning.wheelBase * std::sin(alpha) / ld);
  c.steer = std::clamp(glm::degrees(delta) / car.tuning.steerLock, -1.0f, 1.0f);

  // Speed: slow for the next corner and for the end of the path.
  float wanted = reverse ? kReverseSpeed : pace_.cruise;
  if (segment_ + 2 < path_.size()) {
    glm::vec2 next = glm::normalize(Flat(path_[segment_ + 2]) - b + glm::vec2(1e-6f));
    float turn = glm::degrees(std::acos(std::clamp(glm::dot(dir, next), -1.0f, 1.0f)));
    float cornerSpeed = glm::mix(pace_.cruise, pace_.corner, std::min(1.0f, turn / 70.0f));
    wanted = std::min(wanted, cornerSpeed + 1.6f * remainingOnSegment);
  }
  wanted = std::min(wanted, 2.5f + 2.0f * remaining);
  float speed = reverse ? -car.speed() : car.speed();
  float error = wanted - speed;
  float go = error > 0.0f ? std::clamp(0.12f * error + 0.15f, 0.0f, 1.0f) : 0.0f;
  float stop = error < -2.0f ? std::clamp(-0.1f * error, 0.0f, 1.0f) : 0.0f;
  c.throttle = reverse ? stop : go;
  c.brake = reverse ? go : stop;
  return c;
}

AutoPilot::Controls AutoPilot::Hold(const cs::CarController& car) const {
  Controls c;
  float v = car.speed();
  if (v > kStill)
    c.brake = 1.0f;
  else if (v < -kStill)
    c.throttle = 1.0f;
  c.handbrake = true;
  return c;
}

// Autoplay takes the player's car for as long as it is on; a "Watch how" demo asks the bot for
// each step itself.
void AutoPilot::FixedUpdate() {
  GameManager* gm = GameManager::instance;
  PlayerController* player = gm ? gm->playerController.get() : nullptr;
  if (!autoplay || ShowRun::Instance || !player) {
    Release();
    return;
  }
  if (player_.get() == player) return;
  Release();
  player_ = player;
  player->SetDriver(this);
}

cs::DrivingAxes AutoPilot::Drive(const cs::CarController& car) {
  commanded_ = {};
  GameManager* gm = GameManager::instance;
  if (!gm) return commanded_;
  if (phase_ == Phase::Waiting) {
    if (!gm->isGameStarted) return commanded_;
    const LevelRoute* route = gm->currlevel ? gm->currlevel->GetComponent<LevelRoute>() : nullptr;
    if (gm->ModeName == GameMode::Endless)
      BeginEndless(car.transform().position());
    else if (route)
      Begin(*route, car.transform().position());
    else
      return commanded_;
  }
  if (endless_) {
    FollowPieces(*gm);
    if (phase_ == Phase::Holding && !gm->isGameOver) Rejoin(car.transform().position());
  }
  if (gm->isGameComplete || gm->isGameOver) phase_ = Phase::Holding;

  Controls c;
  bool arrived = false;
  switch (phase_) {
    case Phase::Forward:
      c = Follow(car, false, arrived);
      if (arrived) phase_ = reverseIn_ ? Phase::Stopping : Phase::Holding;
      break;
    case Phase::Stopping:
      c = Hold(car);
      if (std::abs(car.speed()) < kStill) {
        path_ = {car.transform().position(), bayCenter_};
        segment_ = 0;
        phase_ = Phase::Reverse;
      }
      break;
    case Phase::Reverse:
      c = Follow(car, true, arrived);
      if (arrived) phase_ = Phase::Holding;
      break;
    case Phase::Holding:
    case Phase::Waiting:
      c = Hold(car);
      break;
  }
  commanded_ = {c.throttle, c.brake, c.steer, c.handbrake};
  return commanded_;
}

void AutoPilot::Release() {
  if (auto* player = player_.get(); player && player->driver() == this) player->SetDriver(nullptr);
  player_ = nullptr;
}

void AutoPilot::OnDisable() {
  Release();
}

}  // namespace game
