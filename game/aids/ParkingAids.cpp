/*
 * Warns the driver of obstacles near the car with two bars, a flashing card and beeps, and draws
 * dashed guide lines along the steered path close to the bay. Start decides whether the level has
 * aids and gathers the obstacle boxes once. Each frame Refresh renews the boxes of moving traffic
 * and measures the front and rear gaps, from which the bars and then the sound are set. The lines
 * are placed last, and only near the bay.
 */
#include "game/aids/ParkingAids.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CarController.h"
#include "engine/physics/TrafficVehicle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aids/ParkingAidsSetting.h"
#include "game/common/MissionRun.h"
#include "game/session/GameManager.h"
#include "game/session/Level.h"
#include "game/settings/Constants.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {
constexpr float kDash = 0.32f;        // m, one dash of a guide line
constexpr float kDashStep = 0.5f;     // m from one dash to the next along the path
constexpr float kLineHeight = 0.04f;  // m above the ground under the car, over the road's paint
const glm::vec4 kNear{0.9f, 0.2f, 0.2f, 1.0f}, kMid{1.0f, 0.75f, 0.1f, 1.0f}, kFar{0.2f, 0.8f, 0.35f, 1.0f};

// The search starts at the object itself and climbs to the root, so a tag on a parent covers every
// collider below it.
bool InHurdles(const cs::GameObject& o) {
  for (const cs::GameObject* p = &o; p; p = p->parent())
    if (p->CompareTag("Hurdles") || p->CompareTag("TrafficVehicle")) return true;
  return false;
}

// The matrix is a snapshot: a box that moves afterwards has to be built again, as Refresh does for
// traffic.
aids::ObstacleBox BoxOf(const cs::BoxCollider& box) {
  return {box.transform().LocalToWorld(), box.center, box.size};
}
}  // namespace

// Returns -1 for silence, 0 for a continuous tone, and otherwise the seconds between beeps. The
// interval grows in a straight line with the gap: halfway between kContinuous and the sensor
// range, t is 0.5 and the result is the mean of the fastest and slowest beep.
float ParkingAids::BeepInterval(std::optional<float> gap) {
  if (!gap || *gap > aids::kSensorRange) return -1.0f;
  if (*gap < kContinuous) return 0.0f;
  float t = (*gap - kContinuous) / (aids::kSensorRange - kContinuous);
  return kFastestBeep + t * (kSlowestBeep - kFastestBeep);
}

void ParkingAids::Start() {
  GameManager* gm = GameManager::instance;
  // A hard mission has no aids at all; an easy one always has them.
  auto& mission = MissionRun::current;
  if (!gm || gm->ModeName != GameMode::Normal || !gm->playerController || !gm->currlevel ||
      (mission && !mission->Hints())) {
    // Leaving here keeps car_ unset, so Wanted goes on answering false even if on_ is changed
    // later.
    HideAll();
    if (auto* label = toggleLabel.get()) label->gameObject().parent()->SetActive(false);
    return;
  }
  on_ = (mission && mission->AidsAlwaysOn()) || ParkingAidsSetting::On(gm->levelNo);
  car_ = gm->playerController->GetComponent<cs::CarController>();
  bay_ = gm->currlevel->endingPos;
  if (auto* car = car_.get())
    outline_ = {car->tuning.width * 0.5f, car->tuning.length * 0.5f, -car->tuning.length * 0.5f};
  CollectObstacles(gm->currlevel->gameObject());
  HideAll();
  if (auto* label = toggleLabel.get()) label->text = on_ ? "PARKING AIDS: ON" : "PARKING AIDS: OFF";
}

void ParkingAids::Toggle() {
  on_ = !on_;
  ParkingAidsSetting::Set(on_);
  if (auto* label = toggleLabel.get()) label->text = on_ ? "PARKING AIDS: ON" : "PARKING AIDS: OFF";
}

// Hurdles, parked cars and traffic by their tags; buildings, trees and lamps as the solids they
// are. The ground and the trigger volumes of markers and the bay are no obstacles.
void ParkingAids::CollectObstacles(cs::GameObject& level) {
  std::vector<cs::BoxCollider*> boxes;
  level.GetComponentsInChildren(boxes);
  std::vector<cs::BoxCollider*> moving;
  for (cs::BoxCollider* box : boxes) {
    bool hurdle = InHurdles(box->gameObject());
    if (!hurdle && box->isTrigger) continue;
    aids::ObstacleBox b = BoxOf(*box);
    float top = (b.toWorld * glm::vec4(box->center + glm::vec3(0.0f, box->size.y * 0.5f, 0.0f), 1.0f)).y;
    // The height is that of the middle of the box's top face in the world. An upright slab 0.1
    // high centred at 0.05 reaches 0.1 and is dropped; a 1 m crate on the ground reaches 1 and
    // stays.
    if (top < 0.2f) continue;  // the ground, kerbs and painted lines
    if (box->gameObject().GetComponent<cs::TrafficVehicle>())
      moving.push_back(box);
    else
      obstacles_.push_back(b);
  }
  // Moving boxes follow the fixed ones in the same order as moving_. With 12 fixed and 3 moving,
  // moving_[0] owns obstacles_[12]; Refresh relies on this match, so neither list may be reordered
  // alone.
  fixedCount_ = obstacles_.size();
  for (cs::BoxCollider* box : moving) {
    moving_.push_back(box);
    obstacles_.push_back(BoxOf(*box));
  }
}

bool ParkingAids::Wanted() const {
  GameManager* gm = GameManager::instance;
  return on_ && car_ && gm && gm->phase() == SessionPhase::Racing && cs::Time::timeScale() > 0.0f;
}

void ParkingAids::Update() {
  Refresh(static_cast<float>(cs::Time::deltaTime()));
}

void ParkingAids::Refresh(float deltaTime) {
  if (!Wanted()) {
    ShowSensors(false);
    ShowLines(false);
    gaps_ = {};
    // Sound still has to run, now with empty gaps, or a continuous tone begun earlier would go on
    // playing.
    Sound(deltaTime);
    return;
  }
  cs::CarController& car = *car_;
  for (std::size_t i = 0; i < moving_.size(); ++i)
    if (auto* box = moving_[i].get()) obstacles_[fixedCount_ + i] = BoxOf(*box);
  gaps_ = aids::MeasureGaps(car.transform().WorldToLocal(), outline_, obstacles_);

  ShowSensors(true);
  for (auto [bar, gap] : {std::pair{frontBar.get(), gaps_.front}, std::pair{rearBar.get(), gaps_.rear}}) {
    if (!bar) continue;
    // The bar fills as the obstacle nears: a gap of a quarter of the range gives 0.75, and
    // touching gives 1.
    bar->SetFillAmount(gap ? 1.0f - *gap / aids::kSensorRange : 0.0f);
    bar->color = !gap ? kFar : *gap < kContinuous ? kNear : *gap < 1.0f ? kMid : kFar;
  }
  Sound(deltaTime);

  // Without a bay the huge stand-off fails the distance test, so the lines stay hidden. Height is
  // left out: a bay 3 m along x and 4 m along z is 5 m away.
  glm::vec3 toBay = bay_ ? bay_->transform().position() - car.transform().position() : glm::vec3(1e9f);
  bool near = glm::length(glm::vec2(toBay.x, toBay.z)) <= kLinesNearBay;
  ShowLines(near);
  if (near) PlaceLines();
}

void ParkingAids::Sound(float deltaTime) {
  std::optional<float> nearest = gaps_.front;
  if (gaps_.rear && (!nearest || *gaps_.rear < *nearest)) nearest = gaps_.rear;
  // The beat keeps going with the sound switched off: the card shows it.
  const float interval = BeepInterval(nearest);
  const bool continuous = interval == 0.0f;
  // The clock also runs while nothing is near, so after a silence longer than the interval the
  // first beep comes at once.
  sinceBeep_ += deltaTime;
  const bool beat = interval > 0.0f && sinceBeep_ >= interval;
  if (beat) sinceBeep_ = 0.0f;
  flashLeft_ = beat ? kFlash : flashLeft_ - deltaTime;
  Flash(continuous || flashLeft_ > 0.0f);

  cs::AudioSource* source = beeper.get();
  if (!source) return;
  const bool heard = Constants::isSoundOn();
  // The isPlaying test keeps the tone from restarting every frame. Switching the sound off during
  // a tone leads to the other branch, which stops it.
  if (continuous && heard && !source->isPlaying()) {
    source->clip = tone;
    source->loop = true;
    source->Play();
  } else if (!(continuous && heard) && source->isPlaying()) {
    source->Stop();
  }
  if (beat && heard) source->PlayOneShot(beep);
}

void ParkingAids::Flash(bool lit) {
  if (lit == flashing_) return;
  flashing_ = lit;
  if (auto* card = sensorCard.get()) card->color = lit ? kFlashColor : kCardColor;
}

void ParkingAids::PlaceLines() {
  cs::CarController& car = *car_;
  const cs::CarTuning& t = car.tuning;
  bool back = car.inReverse();
  float axle = (back ? -0.5f : 0.5f) * t.wheelBase;
  // Distance from the leading axle to the bumper on that side. A car 4.4 m long with a 2.6 m
  // wheelbase gives 2.2 - 1.3 = 0.9, in either direction.
  float overhang = (back ? -outline_.rear : outline_.front) - 0.5f * t.wheelBase;
  float direction = back ? -1.0f : 1.0f;
  glm::mat4 toWorld = car.transform().LocalToWorld();
  glm::vec3 forward = car.transform().forward();
  // Only the compass heading is kept, so pitch and roll of the body do not tilt the dashes.
  glm::quat flat = glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.0f, 1.0f, 0.0f));
  float ground = car.transform().position().y;
  std::size_t perLine = dashes.size() / 2;
  for (std::size_t i = 0; i < dashes.size(); ++i) {
    cs::GameObject* dash = dashes[i].get();
    if (!dash) continue;
    float side = i < perLine ? -0.5f : 0.5f;
    std::size_t k = i % perLine;
    // Half a dash is added because this is the dash's middle; the first one then begins at the
    // bumper. With an overhang of 0.9 the middles lie at 1.06, 1.56 and so on, negative in
    // reverse.
    float along = direction * (overhang + kDash * 0.5f + static_cast<float>(k) * kDashStep);
    aids::PathPoint p = aids::FollowArc({side * t.track, 0.0f, axle}, car.steerAngle(), t.wheelBase,
                                        -0.5f * t.wheelBase, along);
    // Flat on the ground, whichever way the body pitches on its springs.
    glm::vec3 at = toWorld * glm::vec4(p.position, 1.0f);
    at.y = ground + kLineHeight;
    dash->transform().SetPosition(at);
    dash->transform().SetRotation(flat * glm::angleAxis(p.heading, glm::vec3(0.0f, 1.0f, 0.0f)));
  }
}

// They are built shown; until the race is on, nothing of them is.
void ParkingAids::HideAll() {
  // ShowSensors and ShowLines return early when their flag already matches, so both flags are set
  // to true first to make the hiding calls take effect.
  sensorsShown_ = linesShown_ = true;
  ShowSensors(false);
  ShowLines(false);
}

void ParkingAids::ShowSensors(bool shown) {
  if (shown == sensorsShown_) return;
  sensorsShown_ = shown;
  if (auto* panel = sensorPanel.get()) panel->SetActive(shown);
}

void ParkingAids::ShowLines(bool shown) {
  if (shown == linesShown_) return;
  linesShown_ = shown;
  for (auto& dash : dashes)
    if (auto* d = dash.get()) d->SetActive(shown);
}

}  // namespace game
