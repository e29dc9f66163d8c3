/*
 * Puts the game together on an engine and adds its script commands. InstallGame loads the content
 * first, then adds the systems and back ends, applies the saved settings among them, and registers
 * the scenes; StartGame opens the first of those, so it must come after a successful install. The
 * script commands look the player's car up afresh on each call, because it exists only while a
 * gameplay scene is up.
 */
#include "game/Game.h"

#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/net/WebRequests.h"
#include "engine/physics/CarController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/PictureDecodes.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ads/AdsPrefabs.h"
#include "game/ads/AdsSettings.h"
#include "game/audio/ClipBank.h"
#include "game/audio/SoundController.h"
#include "game/bot/AutoPilot.h"
#include "game/common/SceneNames.h"
#include "game/content/GameContent.h"
#include "game/content/JsonFields.h"
#include "game/crosspromo/CrossPromoPrefabs.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/StartScene.h"
#include "game/services/GameServicesSettings.h"
#include "game/services/ServicesPrefabs.h"
#include "game/session/GameManager.h"
#include "game/settings/Constants.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/Language.h"
#include "game/settings/TextSize.h"
#include "game/vehicle/PlayerController.h"

using namespace cs;

namespace {
// The car the session drives, when a gameplay scene is up.
const CarController* PlayerCar() {
  auto* gm = game::GameManager::instance;
  return gm && gm->playerController ? gm->playerController->GetComponent<CarController>() : nullptr;
}
}  // namespace

bool InstallGame(Engine& engine, GameSetup& setup, std::string& error) {
  if (!setup.audio) {
    error = "no audio back end";
    return false;
  }
  std::optional<game::AdsSettings> ads;
  game::CrossPromoSettings promo;
  gameservices::Catalogue servicesCatalogue;
  // Content is read before the engine is touched, so a ContentError here leaves it without any of
  // the systems below. Ad settings are read only when there is an ad network; without one, their
  // absence is no error.
  try {
    game::GameContent::Install(game::GameContent::Load(setup.contentDir));
    if (setup.adNetwork) ads = game::AdsSettings::Load(setup.contentDir);
    promo = game::CrossPromoSettings::Load(setup.contentDir);
    servicesCatalogue = game::GameServicesSettings::Load(setup.contentDir);
  } catch (const game::ContentError& e) {
    error = e.what();
    return false;
  }
  // Order counts from here on: the preferences store and the catalogue go in before the language
  // and text size are applied, and the input system before the stick, pedal and binding settings.
  // Keep each Apply behind the systems added ahead of it.
  engine.AddSystem<PrefsStore>(setup.dataDir / "prefs.json");
  engine.AddSystem<TextCatalogue>();
  game::Language::Configure(setup.contentDir / "locale", setup.systemLocales);
  game::Language::Apply();
  game::TextSize::Apply();
  engine.AddSystem<InputSystem>();
  game::Constants::ApplyStickDeadZone();
  game::Constants::ApplyPedalToggle();
  game::ControlBindings::Apply();
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<EventSystem>();
  engine.AddSystem<FocusNavigator>();
  engine.AddSystem<AudioSystem>(std::move(setup.audio));
  // The two modes are opposites: either the controller waits for a clip, or ClipSynthesis is added
  // to make clips in the background.
  game::SoundController::waitForClips = !setup.soundsInBackground;
  game::ClipBank::SetHeard(setup.soundsHeard);
  if (setup.soundsInBackground) engine.AddSystem<game::ClipSynthesis>();
  engine.AddSystem<WebRequests>();
  engine.AddSystem<PictureDecodes>();
  // The back ends are moved out of `setup`, so one setup serves one install. From here on `ads`,
  // not `setup.adNetwork`, tells whether there are ads.
  if (setup.analytics) engine.AdoptSystem(std::move(setup.analytics));
  if (setup.adNetwork) engine.AdoptSystem(std::move(setup.adNetwork));
  if (setup.gameServices) engine.AdoptSystem(setup.gameServices(std::move(servicesCatalogue)));

  // The builder keeps copies of `ads` and `promo`, since it runs when the scene loads, after this
  // function's locals are gone.
  engine.RegisterScene({kStartScene,
                        [ads, promo] {
                          BuildStartScene();
                          // AdsManager::LoadScene does nothing while `Loading` is empty, so the
                          // loading screen is attached as soon as the manager is built.
                          if (ads) game::BuildAdsManager(*ads)->Loading = game::LoadingScreenPrefab();
                          // Both persist; a later visit of this scene makes copies that remove themselves.
                          game::BuildMoreGameData(promo);
                          game::BuildGPGSManager();
                        },
                        nullptr});
  // A failure here, unlike one in the content above, returns after the systems were added and the
  // back ends handed over.
  auto menu = game::MainMenuSceneDef(setup.contentDir, error);
  if (!menu) return false;
  engine.RegisterScene(std::move(*menu));
  engine.RegisterScene({kGamePlayScene, game::BuildGameplayScene, nullptr});
  game::SetAutoplay(setup.autoplay);
  return true;
}

void StartGame(Engine& engine) {
  // Index 0 is the start scene because InstallGame registers it first; a scene registered ahead of
  // it would open instead.
  engine.LoadScene(0);
}

void AddGameCommands(ScriptRunner& runner) {
  // In these handlers a returned string is the error to report, and nullopt means success.
  runner.AddCommand("autoplay", [](auto& words, auto&, auto&) -> std::optional<std::string> {
    if (words.size() != 1 || (words[0] != "on" && words[0] != "off")) return "usage: autoplay on|off";
    game::SetAutoplay(words[0] == "on");
    return std::nullopt;
  });
  runner.AddGetter("pose", [](auto&, auto&, auto& out) -> std::optional<std::string> {
    const CarController* car = PlayerCar();
    if (!car) return "no player car in this scene";
    glm::vec3 p = car->transform().position();
    glm::vec3 f = car->transform().forward();
    // Degrees from +z towards +x: a forward of (1, 0, 0) gives 90, and (-1, 0, 0) gives -90, which
    // becomes 270.
    float heading = glm::degrees(std::atan2(f.x, f.z));
    if (heading < 0.0f) heading += 360.0f;
    if (heading >= 359.95f) heading = 0.0f;  // a hair left of north prints as 0.0, not 360.0
    char line[128];
    std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.1f %.1f", p.x, p.y, p.z, heading, car->speed());
    out << line << "\n";
    return std::nullopt;
  });
  // The last field of `pose` alone, so that an expectation can hold it against a number.
  runner.AddGetter("speed", [](auto& words, auto&, auto& out) -> std::optional<std::string> {
    if (!words.empty()) return "usage: get speed";
    const CarController* car = PlayerCar();
    if (!car) return "no player car in this scene";
    char line[32];
    // Same format as in `pose`, so the two print the same digits for the same speed.
    std::snprintf(line, sizeof line, "%.1f", car->speed());
    out << line << "\n";
    return std::nullopt;
  });
  runner.AddGetter("gear", [](auto&, auto&, auto& out) -> std::optional<std::string> {
    const CarController* car = PlayerCar();
    if (!car) return "no player car in this scene";
    out << (car->inReverse() ? "reverse" : "forward") << "\n";
    return std::nullopt;
  });
}
