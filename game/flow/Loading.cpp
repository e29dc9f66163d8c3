/*
 * Drives a background scene load and its progress display. Both LoadScene forms note whether the
 * gameplay scene is the target and hand the operation to Begin, which holds back activation.
 * Update then polls it each frame, feeds the bar and the label, and releases the scene at the
 * ready mark.
 */
#include "game/flow/Loading.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/common/SceneNames.h"

namespace game {

void Loading::Start() {
  if (cs::Engine::Current().ActiveScene().buildIndex() == 0) LoadScene(kMainMenuScene);
}

void Loading::LoadScene(const std::string& SceneName) {
  ShowAds = SceneName == kGamePlayScene;
  Begin(cs::Engine::Current().LoadSceneAsync(SceneName));
}

void Loading::LoadScene(int SceneIndex) {
  cs::Engine& engine = cs::Engine::Current();
  ShowAds = SceneIndex == engine.BuildIndexOf(kGamePlayScene);
  Begin(engine.LoadSceneAsync(SceneIndex));
}

void Loading::Begin(std::shared_ptr<cs::AsyncOperation> operation) {
  asynchOperation = std::move(operation);
  // Held until Update sees the load ready, so the bar can show it reaching the end.
  asynchOperation->allowSceneActivation = false;
}

void Loading::Update() {
  if (!asynchOperation) return;
  float progress = asynchOperation->progress;
  if (auto* filler = LoadingFiller.get()) filler->SetFillAmount(progress);
  if (progress > 0.5f && ShowAds) {
    if (auto* ads = AdsManager::Instance) ads->OnLoading();
    // Cleared whether or not an ad manager exists, so the call is tried at most once per load.
    ShowAds = false;
  }
  if (progress == 0.9f) asynchOperation->allowSceneActivation = true;
  if (auto* label = LoadingPercentage.get()) label->text = FormatPercent(progress);
}

std::string Loading::FormatPercent(float progress) {
  double percent = std::round(static_cast<double>(progress) * 100.0 * 100.0) / 100.0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", percent);
  std::string text = buffer;
  // The two decimals guarantee a point that stops the stripping: "90.00" becomes "90." and then
  // "90", and "45.50" becomes "45.5".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // A tiny negative progress prints as "-0.00", which the stripping leaves as "-0".
  if (text == "-0") text = "0";
  return text + " %";
}

}  // namespace game
