#include "game/flow/Task_1.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/UiRefs.h"
#include "game/flow/ScreenFaderSB.h"

namespace game {

namespace {
void FadeIn() {
  if (auto* fader = ScreenFaderSB::SF_Instance) fader->FadeIn();
}
void FadeOut() {
  if (auto* fader = ScreenFaderSB::SF_Instance) fader->FadeOut();
}
}  // namespace

void Task_1::Awake() {
  RegisterInvokable("Wait1", [this] { Wait1(); });
  RegisterInvokable("Wait2", [this] { Wait2(); });
  RegisterInvokable("Wait3", [this] { Wait3(); });
  RegisterInvokable("Wait4", [this] { Wait4(); });
  RegisterInvokable("Wait5", [this] { Wait5(); });
  RegisterInvokable("Wait6", [this] { Wait6(); });
  RegisterInvokable("Wait7", [this] { Wait7(); });
  RegisterInvokable("Wait8", [this] { Wait8(); });
  RegisterInvokable("Wait9", [this] { Wait9(); });
  RegisterInvokable("Wait10", [this] { Wait10(); });
  RegisterInvokable("Wait11", [this] { Wait11(); });
  RegisterInvokable("Wait12", [this] { Wait12(); });
  RegisterInvokable("GameStart", [this] { GameStart(); });
}

void Task_1::Start() {
  if (cs::PlayerPrefs::GetInt("VideoPlayCounter", 0) != 0) {
    Show(Animation_Panel, false);
    Show(GamePlay_Panel, true);
    return;
  }
  Show(Animation_Panel, true);
  Show(SkipBtn, true);
  cs::PlayerPrefs::SetInt("VideoPlayCounter", 1);
  Invoke("Wait1", 5.0f);
  Invoke("Wait2", 5.0f);
}

void Task_1::Update() {
  if (!Movementchk) return;
  if (auto* c = customer.get()) c->transform().Translate(c->transform().forward() * cs::Time::deltaTime());
}

void Task_1::Wait1() {
  Invoke("Wait3", 1.0f);
}

void Task_1::Wait2() {
  Show(Camera2, true);
}

void Task_1::Wait3() {
  Show(Camera_Start, false);
  Invoke("Wait4", 4.0f);
}

void Task_1::Wait4() {
  Show(Camera2, false);
  FadeIn();
  Invoke("Wait5", 2.0f);
}

void Task_1::Wait5() {
  FadeOut();
  Show(Camera3, true);
  if (auto* c = customer.get())
    if (auto* animator = c->GetComponent<cs::Animator>()) animator->SetTrigger("Call");
  Invoke("Wait6", 5.0f);
}

void Task_1::Wait6() {
  Movementchk = true;
  if (auto* c = customer.get())
    if (auto* animator = c->GetComponent<cs::Animator>()) animator->Play("Walk");
  Invoke("Wait8", 2.7f);
  Invoke("Wait7", 3.5f);
}

void Task_1::Wait7() {
  Show(customer, false);
  Show(cameralast, true);
  FadeOut();
}

void Task_1::Wait8() {
  FadeIn();
  Invoke("Wait9", 1.5f);
}

void Task_1::Wait9() {
  FadeOut();
  Show(Taxi1, false);
  Show(Taxi2, true);
  Invoke("Wait10", 5.0f);
}

void Task_1::Wait10() {
  FadeIn();
  Invoke("Wait11", 2.0f);
}

void Task_1::Wait11() {
  Show(Femeale_EndPoint, true);
  Invoke("Wait12", 1.0f);
}

void Task_1::Wait12() {
  FadeOut();
  if (auto* camera = cs::Engine::Current().Find("Camera"))
    if (auto* source = camera->GetComponent<cs::AudioSource>()) source->SetEnabled(true);
  Invoke("GameStart", 2.0f);
}

void Task_1::GameStart() {
  Show(GamePlay_Panel, true);
  Show(Animation_Panel, false);
  cs::Time::SetTimeScale(1.0f);
  CancelInvoke();
}

void Task_1::Skip_Button() {
  Show(GamePlay_Panel, true);
  Show(Animation_Panel, false);
  Show(SkipBtn, false);
  cs::Time::SetTimeScale(1.0f);
  CancelInvoke();
}

void Task_1::Scene1_Show() {
  Show(GamePlay_Panel, true);
}

}  // namespace game
