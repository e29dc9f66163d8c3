/*
 * Plays a level with the bot or a recording at the wheel. Play notes the kind and reloads the
 * gameplay scene, where TakePending hands it over. Start picks the source of the axes and
 * registers the show as the player's driver, and Drive then feeds one step per call. RunEnded
 * fixes the outcome once, which turns Drive to the handbrake, and a timed routine leads to Skip,
 * which reloads the scene without asking for another show.
 */
#include "game/replay/LevelShow.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CarController.h"
#include "engine/render/MeshRenderer.h"
#include "game/bot/AutoPilot.h"
#include "game/common/SceneNames.h"
#include "game/common/UiRefs.h"
#include "game/gameplay_ui/UIManager.h"
#include "game/replay/ReplayStore.h"
#include "game/session/GameManager.h"
#include "game/session/Level.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {
// Held outside the component so that it outlives the scene load between Play and TakePending.
std::optional<LevelShow::Kind> pending;
int streakLevel = 0;
int streak = 0;

constexpr int kFailuresForWatchHow = 2;
// The bot gets the level's own limit and this much more before the demo counts as failed.
constexpr float kDemoSpareSeconds = 10.0f;
constexpr float kNoticeSeconds = 2.5f;
const glm::vec3 kGhost{0.55f, 0.8f, 1.0f};
}  // namespace

void LevelShow::Play(Kind kind) {
  pending = kind;
  // Leaving a frozen, silenced failure or result panel, as the restart buttons do.
  cs::Time::SetTimeScale(1.0f);
  cs::AudioListener::SetVolume(1.0f);
  cs::Engine::Current().LoadScene(kGamePlayScene);
}

std::optional<LevelShow::Kind> LevelShow::TakePending() {
  std::optional<Kind> kind = pending;
  pending.reset();
  return kind;
}

void LevelShow::NoteFailure(int level) {
  // Only one level's streak is kept: two failures on level 3 and then one on level 4 leave a
  // streak of 1 for level 4 and none for level 3.
  if (level != streakLevel) streak = 0;
  streakLevel = level;
  ++streak;
}

void LevelShow::NoteCompletion() {
  streak = 0;
}

bool LevelShow::OffersWatchHow(int level) {
  return level == streakLevel && streak >= kFailuresForWatchHow;
}

void LevelShow::Awake() {
  if (!ShowRun::Instance) ShowRun::Instance = this;
}

void LevelShow::OnDestroy() {
  if (ShowRun::Instance == this) ShowRun::Instance = nullptr;
  // The player must not keep a pointer to a destroyed driver, but a driver set since then is left
  // alone.
  if (auto* player = player_.get(); player && player->driver() == this) player->SetDriver(nullptr);
}

void LevelShow::Start() {
  SetLabel(title, kind == Kind::Demo ? "DEMO" : "REPLAY");
  Show(banner, true);
  ShowOwner(clock, kind == Kind::Replay);
  GameManager* gm = GameManager::instance;
  auto* car = gm && gm->playerController ? gm->playerController->GetComponent<cs::CarController>() : nullptr;
  if (!car || !gm->currlevel) {
    Unavailable();
    return;
  }
  car_ = car;
  limit_ = gm->currlevel->time;
  if (kind == Kind::Demo) {
    bot_ = cs::Engine::Current().FindObjectOfType<AutoPilot>();
    Tint(car->gameObject());
    // With a fixed step of 0.02 s, a 60 s limit gives about 70 / 0.02 = 3500 steps.
    maxSteps_ = static_cast<std::size_t>((limit_ + kDemoSpareSeconds) / cs::Clock::kFixedDelta);
  } else {
    replay_ = ReplayStore::Load(gm->levelNo);
    // The run was driven with one car's tuning; another car would drive another run.
    if (!replay_ || replay_->car != gm->setup.CarIndex) {
      // Dropped so that Update does not run the clock of a recording that will not be played.
      replay_.reset();
      Unavailable();
      return;
    }
    maxSteps_ = replay_->steps.size();
  }
  player_ = gm->playerController;
  // Comes last: maxSteps_ starts at 0, and a Drive call before it is set would end the run as
  // failed.
  gm->playerController->SetDriver(this);
}

cs::DrivingAxes LevelShow::Drive(const cs::CarController& car) {
  constexpr cs::DrivingAxes kHandbrake{0.0f, 0.0f, 0.0f, true};
  if (outcome_ || ending_) return kHandbrake;
  if (step_ >= maxSteps_) {
    // The bot is stuck, or the recorded run ran out without the bay taking the car.
    RunEnded(false);
    return kHandbrake;
  }
  cs::DrivingAxes axes;
  if (kind == Kind::Replay) {
    axes = replay_->steps[step_];
  } else if (auto* bot = bot_.get()) {
    // Without a bot the axes keep their defaults while the steps still count, so the demo runs
    // into maxSteps_ and fails.
    axes = bot->Drive(car);
  }
  ++step_;
  return axes;
}

void LevelShow::Update() {
  // The player's own driving controls, and the race clock, have nothing to do in a show.
  if (!ui_) ui_ = cs::Engine::Current().FindObjectOfType<UIManager>();
  if (UIManager* ui = ui_.get()) {
    Show(ui->BtnsPanel, false);
    // The banner takes the race clock's place: a show runs no clock.
    if (cs::Text* clockText = ui->raceTimerText.get())
      if (cs::GameObject* card = clockText->gameObject().parent()) card->SetActive(false);
  }
  if (replay_ && !outcome_) {
    // Shows the full limit until step_ passes the recorded race start. The text drops fractions:
    // 75.4 s left reads "01 : 15".
    float left = Replay::TimeLeft(limit_, replay_->raceStartStep, step_);
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", static_cast<int>(left) / 60, static_cast<int>(left) % 60);
    SetLabel(clock, text);
  }
}

void LevelShow::RunEnded(bool parked) {
  if (outcome_ || ending_) return;
  Outcome o;
  o.parked = parked;
  o.steps = step_;
  if (auto* car = car_.get()) {
    o.position = car->transform().position();
    glm::vec3 f = car->transform().forward();
    // Measured from +z towards +x: facing +z gives 0 degrees and facing +x gives 90.
    o.heading = glm::degrees(std::atan2(f.x, f.z));
  }
  // A demo has no recorded race start, so its time counts from the first step fed.
  o.timeLeft = Replay::TimeLeft(limit_, replay_ ? replay_->raceStartStep : 0, step_);
  outcome_ = o;
  if (!parked) {
    Unavailable();
    return;
  }
  if (replay_ && glm::distance(o.position, replay_->finalPosition) > 0.001f)
    cs::Log::Warning("replay of level " + std::to_string(replay_->level) + " parked " +
                     std::to_string(glm::distance(o.position, replay_->finalPosition)) +
                     " m away from the recorded run");
  StartRoutine(EndAfter(endPause));
}

void LevelShow::Unavailable() {
  SetLabel(noticeText, kind == Kind::Demo ? "Demo not available" : "Replay not available");
  Show(notice, true);
  StartRoutine(EndAfter(kNoticeSeconds));
}

void LevelShow::Skip() {
  // The button and the end timer can both get here; the first loads the scene and the later one
  // does nothing.
  if (ending_) return;
  ending_ = true;
  cs::Engine::Current().LoadScene(kGamePlayScene);
}

cs::Routine LevelShow::EndAfter(float seconds) {
  co_await cs::Seconds(seconds);
  Skip();
}

void LevelShow::Tint(cs::GameObject& car) {
  std::vector<cs::MeshRenderer*> parts;
  car.GetComponentsInChildren(parts, true);
  for (cs::MeshRenderer* part : parts) {
    // Six tenths of the way to the ghost colour: a white part becomes (0.73, 0.88, 1.0).
    glm::vec3 rgb = glm::mix(glm::vec3(part->material.color), kGhost, 0.6f);
    part->material.color = glm::vec4(rgb, 0.45f);
    part->material.emissive = kGhost * 0.25f;
  }
}

}  // namespace game
