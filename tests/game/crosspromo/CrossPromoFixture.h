#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/crosspromo/MoreGameData.h"

namespace game::test {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A shipped picture, as any PNG the server hands out.
inline std::string SomePng() {
  return ReadText(CURBSIDE_SOURCE_DIR "/content/LocalData/Harbor Hauler.png");
}

// An engine with downloads, UI events and a canvas; the addresses the game opens are kept.
class CrossPromoFixture : public ::testing::Test {
 protected:
  CrossPromoFixture() {
    cs::Log::SetQuiet(true);
    cs::Canvas::SetScreenSize(1280, 720);
    canvas = cs::GameObject::Create("Canvas");
    canvas->AddComponent<cs::Canvas>();
    cs::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  ~CrossPromoFixture() override {
    cs::Application::SetUrlOpener(nullptr);
    MoreGameData::Instance = nullptr;
  }

  // A catalogue filled by hand, as if its list and icons had arrived.
  MoreGameData* HandFilledCatalogue(const std::vector<std::string>& names, bool withIcons = true) {
    auto* catalogue = cs::GameObject::Create("MoreGameData")->AddComponent<MoreGameData>();
    engine.Step();  // its download of no address fails at once and leaves it empty
    catalogue->AccountTitle = "Curbside Team";
    catalogue->ElementLength = int(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      catalogue->GameName.push_back(names[i]);
      catalogue->GameIcon.push_back("");
      catalogue->GameScreenshot.push_back("");
      catalogue->PlayStoreLink.push_back("https://store.test/" + std::to_string(i));
      catalogue->RattingNum.push_back("4.5");
      catalogue->Icons.push_back(withIcons ? cs::Sprite::Solid(8, 8, {10, 20, 30, 255}) : nullptr);
      catalogue->ScreenShots_Saved.push_back(cs::Sprite::Solid(16, 9, {1, 2, 3, 255}));
    }
    return catalogue;
  }

  cs::Engine engine;
  cs::EventSystem& events = engine.AddSystem<cs::EventSystem>();
  cs::GameObject* canvas = nullptr;
  std::vector<std::string> opened;
};

}  // namespace game::test
