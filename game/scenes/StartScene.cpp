#include "game/scenes/StartScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundController.h"
#include "game/flow/SplashUI.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/UiKit.h"

using namespace game;
using namespace game::ui;

void BuildStartScene() {
  // The audio controller moves to the persistent scene when it wakes; its clips come from the
  // clip bank when the menu is built (see ClipBank), so the splash shows at once.
  auto* sound = cs::GameObject::Create("SoundController");
  sound->AddComponent<cs::AudioSource>();
  sound->AddComponent<SoundController>();

  cs::GameObject* canvas = ScreenCanvas("SplashCanvas");
  auto* splash = canvas->AddComponent<SplashUI>();
  cs::GameObject* screen = BuildLoadingScreen(canvas);
  // The whole splash is the tap area that skips the wait.
  auto* tap = screen->AddComponent<cs::Button>();
  tap->onClick.AddListener([splash] { splash->SceneChange(); });
  splash->Loading_txt = Label("Loading_txt", screen, {kBottomCenter, kBottomCenter, {0, 40}, {900, 40}},
                              "TAP TO START", 26, kSoft);
}
