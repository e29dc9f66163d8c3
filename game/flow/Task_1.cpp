/*
 * Plays a timed cut-scene as a routine, or passes straight over it when the stored counter says it
 * has been played. PlayCutScene switches cameras and props between waits, and starts
 * CustomerWalksOff to run beside it; Update moves the customer once Movementchk is set. The
 * played, skipped and passed-over paths all end in Finish, which hands over to the game.
 */
#include "game/flow/Task_1.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/UiRefs.h"
#include "game/flow/ScreenFaderSB.h"
#include "game/settings/Constants.h"

namespace game {

namespace {
void FadeIn() {
  if (auto* fader = ScreenFaderSB::SF_Instance) fader->FadeIn();
}
void FadeOut() {
  if (auto* fader = ScreenFaderSB::SF_Instance) fader->FadeOut();
}
template <class Step>
void CustomerAnimator(const cs::Ref<cs::GameObject>& customer, Step step) {
  if (auto* c = customer.get())
    if (auto* animator = c->GetComponent<cs::Animator>()) step(*animator);
}
}  // namespace

void Task_1::Start() {
  if (cs::PlayerPrefs::GetInt(Constants::videoPlayCounterPref, 0) != 0) {
    Show(Animation_Panel, false);
    Finish();
    return;
  }
  Show(Animation_Panel, true);
  Show(SkipBtn, true);
  // Stored before the first shot, so a cut-scene that is skipped or left halfway counts as played
  // too.
  cs::PlayerPrefs::SetInt(Constants::videoPlayCounterPref, 1);
  StartRoutine(PlayCutScene());
}

void Task_1::Update() {
  if (!Movementchk) return;
  if (auto* c = customer.get()) c->transform().Translate(c->transform().forward() * cs::Time::deltaTime());
}

// Shot by shot; the times count from the start of the scene, in game time.
cs::Routine Task_1::PlayCutScene() {
  co_await cs::Seconds(5.0);  // 5.0
  Show(Camera2, true);
  co_await cs::Seconds(1.0);  // 6.0
  Show(Camera_Start, false);
  co_await cs::Seconds(4.0);  // 10.0
  Show(Camera2, false);
  FadeIn();
  co_await cs::Seconds(2.0);  // 12.0
  FadeOut();
  Show(Camera3, true);
  CustomerAnimator(customer, [](cs::Animator& a) { a.SetTrigger("Call"); });
  co_await cs::Seconds(5.0);  // 17.0
  Movementchk = true;
  CustomerAnimator(customer, [](cs::Animator& a) { a.Play("Walk"); });
  StartRoutine(CustomerWalksOff());
  co_await cs::Seconds(2.7);  // 19.7
  FadeIn();
  co_await cs::Seconds(1.5);  // 21.2
  FadeOut();
  Show(Taxi1, false);
  Show(Taxi2, true);
  co_await cs::Seconds(5.0);  // 26.2
  FadeIn();
  co_await cs::Seconds(2.0);  // 28.2
  Show(Femeale_EndPoint, true);
  co_await cs::Seconds(1.0);  // 29.2
  FadeOut();
  // The sound's object is looked up by name; if no object is called "Camera", the scene goes on
  // without it.
  if (auto* camera = cs::Engine::Current().Find("Camera"))
    if (auto* source = camera->GetComponent<cs::AudioSource>()) source->SetEnabled(true);
  co_await cs::Seconds(2.0);  // 31.2
  Show(Animation_Panel, false);
  cs::Time::SetTimeScale(1.0f);
  Finish();
}

cs::Routine Task_1::CustomerWalksOff() {
  // Counted from the start of the walk at 17.0, this falls 0.8 s into the fade begun at 19.7, so
  // the customer and the camera change behind the fader's image.
  co_await cs::Seconds(3.5);  // 20.5
  Show(customer, false);
  Show(cameralast, true);
  FadeOut();
}

void Task_1::Skip_Button() {
  Show(Animation_Panel, false);
  Show(SkipBtn, false);
  cs::Time::SetTimeScale(1.0f);
  // Ends both routines; left running, they would go on switching shots during the game and reach
  // Finish a second time.
  StopAllRoutines();
  Finish();
}

void Task_1::Finish() {
  Show(GamePlay_Panel, true);
  ClearTheRoad();
  // Invoked last, so listeners find the game panel shown and the road already cleared.
  finished.Invoke();
}

// The second taxi and the customer would stand in the way of the run.
void Task_1::ClearTheRoad() {
  Show(props, false);
}

void Task_1::Scene1_Show() {
  Show(GamePlay_Panel, true);
}

}  // namespace game
