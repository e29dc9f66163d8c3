#include "game/flow/SplashUI.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/common/SceneNames.h"

namespace game {

void SplashUI::Start() {
  isSceneClicked = false;
  // Nobody touches the screen while driving with tilt; it must not dim or lock.
  cs::Application::SetSleepTimeout(cs::Application::kNeverSleep);
}

void SplashUI::SceneChange() {
  if (isSceneClicked) return;
  cs::Engine::Current().LoadScene(kMainMenuScene);
  if (auto* label = Loading_txt.get()) label->text = "Loading...";
  isSceneClicked = true;
}

}  // namespace game
