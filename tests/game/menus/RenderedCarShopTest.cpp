// The car shop as a player sees it: six cars told apart at a glance, the same car in the garage
// as on the road, arrows that never cover the car, and a garage that fills every window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameContent.h"
#include "game/menus/CarSelectionUI.h"
#include "game/scenes/CarBuilder.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {
namespace {

const std::string kCars = "MainMenuCanvas/CarSelection/";

// What a model looks like, part by part: each part's name, colour and box in the model's own
// space, in a fixed order. The wheels are left out: the driven car hangs them on its probes.
struct PartShape {
  std::string name;
  glm::vec3 colour, lo, hi;
};
std::vector<PartShape> Shape(cs::GameObject& model) {
  std::vector<cs::MeshRenderer*> parts;
  model.GetComponentsInChildren(parts, true);
  glm::mat4 toModel = glm::inverse(model.transform().LocalToWorld());
  std::vector<PartShape> out;
  for (cs::MeshRenderer* p : parts) {
    if (p->gameObject().name() == "Tyre" || p->gameObject().name() == "Hub") continue;
    glm::mat4 m = toModel * p->transform().LocalToWorld();
    glm::vec3 a = m * glm::vec4(p->mesh->boundsMin(), 1.0f), b = m * glm::vec4(p->mesh->boundsMax(), 1.0f);
    out.push_back({p->gameObject().name(), glm::vec3(p->material.color), glm::min(a, b), glm::max(a, b)});
  }
  // Ordered on a coarse grid, so float noise from where the model stands cannot reorder twins.
  auto key = [](const PartShape& p) {
    glm::ivec3 g = glm::round(p.lo * 20.0f);
    return std::make_tuple(p.name, g.x, g.y, g.z);
  };
  std::sort(out.begin(), out.end(), [&](const PartShape& x, const PartShape& y) { return key(x) < key(y); });
  return out;
}
bool SameShape(const std::vector<PartShape>& a, const std::vector<PartShape>& b, bool withColour) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || glm::distance(a[i].lo, b[i].lo) > 0.02f ||
        glm::distance(a[i].hi, b[i].hi) > 0.02f)
      return false;
    if (withColour && glm::distance(a[i].colour, b[i].colour) > 0.01f) return false;
  }
  return true;
}

// The box round a model's parts in its own space.
glm::vec3 Extent(cs::GameObject& model) {
  std::vector<cs::MeshRenderer*> parts;
  model.GetComponentsInChildren(parts, true);
  glm::mat4 toModel = glm::inverse(model.transform().LocalToWorld());
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (cs::MeshRenderer* p : parts) {
    glm::mat4 m = toModel * p->transform().LocalToWorld();
    for (int c = 0; c < 8; ++c) {
      glm::vec3 a = p->mesh->boundsMin(), b = p->mesh->boundsMax();
      glm::vec3 corner = m * glm::vec4(c & 1 ? b.x : a.x, c & 2 ? b.y : a.y, c & 4 ? b.z : a.z, 1.0f);
      lo = glm::min(lo, corner);
      hi = glm::max(hi, corner);
    }
  }
  return hi - lo;
}

class CarShopModels : public GameFixture {};

TEST_F(CarShopModels, SixCarsOfSixShapesAndTheGarageCarIsTheCarDriven) {
  StartToMenu();
  auto& shop = *engine->FindPath(kCars.substr(0, kCars.size() - 1))->GetComponent<CarSelectionUI>();
  ASSERT_EQ(shop.cars.size(), 6u);
  std::vector<glm::vec3> extents;
  for (std::size_t i = 0; i < shop.cars.size(); ++i) {
    extents.push_back(Extent(*shop.cars[i]));
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(SameShape(Shape(*shop.cars[i]), Shape(*shop.cars[j]), false))
          << "cars " << j << " and " << i << ": a body of its own, not a repainted one";
  }
  // At a glance: every pair differs by a hand's breadth in length, width or height.
  for (std::size_t i = 0; i < extents.size(); ++i)
    for (std::size_t j = i + 1; j < extents.size(); ++j) {
      glm::vec3 d = glm::abs(extents[i] - extents[j]);
      EXPECT_GT(std::max({d.x, d.y, d.z}), 0.1f) << "cars " << i << " and " << j;
    }
  EXPECT_GT(extents[0].x, 1.5f * 0.7f) << "the racer's wings reach past its narrow tub";
  EXPECT_LT(extents[0].y, 1.2f) << "the racer is low";

  // The gameplay scene builds its cars from the same content: the same shapes, the same paint.
  const GameContent* content = GameContent::Current();
  ASSERT_TRUE(content);
  for (std::size_t i = 0; i < content->cars.size(); ++i) {
    cs::GameObject* driven = BuildCar(nullptr, content->cars[i]);
    cs::GameObject* model = driven->FindPath("Model");
    ASSERT_TRUE(model);
    // The driven car's wheels hang on its wheel probes, so compare the bodies only.
    EXPECT_TRUE(SameShape(Shape(*model), Shape(*shop.cars[i]), true)) << "car " << i;
    engine->Destroy(driven);
  }
}

struct WindowSize {
  int width, height;
};

class RenderedCarShop : public GameFixture, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open(GetParam().width, GetParam().height);
    ASSERT_TRUE(error.empty()) << error;
    GameFixture::SetUp();
    cs::Canvas::SetScreenSize(GetParam().width, GetParam().height);
  }
  cs::Rect ButtonOnScreen(const std::string& name) {
    auto* rt = Find(kCars + name)->GetComponent<cs::RectTransform>();
    cs::Rect r = rt->CanvasRect();
    float s = rt->canvas()->scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
  }

  RenderedScreen screen;
};

TEST_P(RenderedCarShop, EachCarStandsClearOfTheArrowsInAGarageThatFillsTheWindow) {
  cs::PlayerPrefs::SetInt("TotalCash", 100000);
  StartToMenu();
  Click("MainMenuCanvas/MainMenuPanel/PlayButton");
  Click("MainMenuCanvas/LevelSelection/NextButton");
  auto& shop = *Find(kCars.substr(0, kCars.size() - 1))->GetComponent<CarSelectionUI>();
  while (shop.index > 0) Click(kCars + "PreviousButton");
  glm::vec2 window(GetParam().width, GetParam().height);
  std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  for (std::size_t i = 0; i < shop.cars.size(); ++i) {
    engine->Step();
    auto* camera = cs::Camera::Active(*engine);
    ASSERT_TRUE(camera);
    // The turntable turns slowly; any angle it may show must stay clear, so test the car's reach.
    cs::GameObject& car = *shop.cars[i];
    for (float turn : {0.0f, 45.0f, 90.0f, 135.0f}) {
      car.parent()->transform().SetLocalEulerAngles({0.0f, turn, 0.0f});
      auto carRect = camera->ScreenRectOf(car, window);
      ASSERT_TRUE(carRect);
      for (const char* arrow : {"PreviousButton", "NextButton"})
        EXPECT_FALSE(ButtonOnScreen(arrow).Overlaps(*carRect))
            << arrow << " over car " << i << " at " << size;
      EXPECT_FALSE(ButtonOnScreen("CarCard").Overlaps(*carRect))
          << "the card over car " << i << " at " << size;
    }
    car.parent()->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (i == 0 || i + 1 == shop.cars.size() || GetParam().width == 1280) {
      // Nothing but the garage behind the car: drawn over a loud clear colour, none of it shows.
      camera->clearFlags = cs::Camera::ClearFlags::SolidColor;
      camera->backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
      std::string file = "car-shop-" + std::to_string(i) + "-" + size + ".png";
      EXPECT_GT(screen.Shoot(*engine, file), 100);
      EXPECT_EQ(RenderedScreen::CountPixels(file, 255, 0, 255), 0) << "the backdrop shows a gap at " << size;
    }
    if (i + 1 < shop.cars.size()) Click(kCars + "NextButton");
  }
}

const WindowSize kSizes[] = {{1280, 720}, {800, 600}, {1920, 1080}, {2560, 1080}};
INSTANTIATE_TEST_SUITE_P(Windows, RenderedCarShop, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return "W" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
}  // namespace game::test
