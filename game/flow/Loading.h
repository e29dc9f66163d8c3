#pragma once
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cs {
class Image;
class Text;
}  // namespace cs

namespace game {

// A loading screen: loads a scene in the background, shows how far it has got, and lets the new
// scene in once the engine holds it ready. In the start scene it loads the menu by itself.
class Loading : public cs::Component {
 public:
  std::shared_ptr<cs::AsyncOperation> asynchOperation;
  cs::Ref<cs::Text> LoadingPercentage;
  cs::Ref<cs::Image> LoadingFiller;
  bool ShowAds = false;

  void Start() override;
  void Update() override;

  void LoadScene(const std::string& SceneName);
  void LoadScene(int SceneIndex);

  // "45.5 %": the progress in percent, rounded to two decimals, in its shortest form.
  static std::string FormatPercent(float progress);

 private:
  void Begin(std::shared_ptr<cs::AsyncOperation> operation);
};

}  // namespace game
