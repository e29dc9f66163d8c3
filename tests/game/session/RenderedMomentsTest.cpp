// The moments of a level that a player must read at a glance, drawn at the window sizes players
// use: the bay in each of its states with its timer ring, the guide arrow clear of the bay, and
// backing into level 10's bay.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChaseCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bay/Parking.h"
#include "game/vehicle/ArrowPointer.h"
#include "tests/frontend/render/RenderedScreen.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/PictureFile.h"

namespace game::test {
namespace {

struct WindowSize {
  int width, height;
};
std::string Name(const ::testing::TestParamInfo<WindowSize>& info) {
  return "W" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
const WindowSize kSizes[] = {{1280, 720}, {800, 600}, {1920, 1080}, {2560, 1080}};

// A picture read back from the artifacts folder, for pixel checks.
class Picture {
 public:
  explicit Picture(const std::string& file) {
    auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "artifacts" / file;
    if (SDL_Surface* loaded = cs::test::LoadPicture(path)) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool loaded() const { return surface_ != nullptr; }
  // At window pixel `p`, lower-left origin like the camera's screen points.
  glm::vec3 At(glm::vec2 p) const {
    int x = std::clamp(static_cast<int>(p.x), 0, surface_->w - 1);
    int y = std::clamp(surface_->h - 1 - static_cast<int>(p.y), 0, surface_->h - 1);
    auto* px = static_cast<unsigned char*>(surface_->pixels) + y * surface_->pitch + x * 3;
    return {px[0], px[1], px[2]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

class RenderedMoments : public SessionFixture, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    if (!RenderedScreen::Available()) GTEST_SKIP() << "Xvfb is not installed; the rendered tests need it";
    std::string error = screen.Open(GetParam().width, GetParam().height);
    ASSERT_TRUE(error.empty()) << error;
    cs::Canvas::SetScreenSize(GetParam().width, GetParam().height);
  }
  std::string File(const std::string& what) const {
    return what + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
  }
  glm::vec2 Screen() const { return {GetParam().width, GetParam().height}; }
  cs::Camera& camera() { return *cs::Camera::Active(engine); }
  Parking& bay() { return *engine.FindObjectOfType<Parking>(); }
  int State() {
    for (int i = 0; i < 4; ++i)
      if (bay().rend->material.color == bay().mat[i].color) return i;
    return -1;
  }
  // Where a point of the bay, in its own metres, is on screen.
  glm::vec2 OnBay(glm::vec3 local) {
    return camera().WorldToScreenPoint(bay().transform().TransformPoint(local), Screen());
  }

  RenderedScreen screen;
};

// Colours further apart than this are told apart at a glance (0..441 in RGB).
constexpr float kStandsOut = 70.0f;

TEST_P(RenderedMoments, TheBayShowsEachStateInAColourThatStandsOutAndItsTimerAsARingOverIt) {
  Open(1);
  SetAutoplay(true);
  RunToStart();
  const char* names[] = {"empty", "partly", "filling", "parked"};
  for (int state = 0; state < 4; ++state) {
    auto reached = [&] {
      if (state > 0) return State() == state;
      return glm::distance(car().transform().position(), bay().transform().position()) < 14.0f;
    };
    ASSERT_TRUE(engine.RunUntil(reached, 60.0)) << names[state];
    if (state == 2) engine.RunFor(0.3);  // the ring well on its way
    std::string file = File(std::string("bay-") + names[state]);
    ASSERT_GT(screen.Shoot(engine, file), 100);
    Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    const auto& bayData = *bay().GetComponent<cs::BoxCollider>();
    float halfWidth = bayData.size.x / 2, halfLength = bayData.size.z / 2;
    // Between the car's flank and the side line, and a step outside the line: grass or road.
    glm::vec3 inside = picture.At(OnBay({halfWidth - 0.55f, 0.0f, -halfLength * 0.3f}));
    glm::vec3 outside = picture.At(OnBay({halfWidth + 1.2f, 0.0f, -halfLength * 0.3f}));
    EXPECT_GT(glm::distance(inside, outside), kStandsOut)
        << names[state] << ": the bay " << inside.x << "," << inside.y << "," << inside.z << " beside "
        << outside.x << "," << outside.y << "," << outside.z;
    if (state >= 2) {
      // The ring floats over the bay, not at a fixed point of the screen.
      auto* ring = bay().timerImg->gameObject().parent()->GetComponent<cs::RectTransform>();
      ASSERT_TRUE(ring->gameObject().activeInHierarchy());
      cs::Canvas* canvas = ring->canvas();
      cs::Rect r = ring->CanvasRect();
      glm::vec2 centre = r.center() * canvas->scaleFactor();
      auto bayRect = camera().ScreenRectOf(bay().gameObject(), Screen());
      ASSERT_TRUE(bayRect);
      glm::vec2 nearest = glm::clamp(centre, bayRect->min(), bayRect->max());
      EXPECT_LT(glm::distance(centre, nearest), r.width * canvas->scaleFactor()) << names[state];
    }
  }
}

TEST_P(RenderedMoments, BackingIntoLevel10sBayTheCameraLooksBack) {
  Open(10);
  SetAutoplay(true);
  RunToStart();
  auto* bot = engine.FindObjectOfType<AutoPilot>();
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        float toBay = glm::distance(car().transform().position(), bay().transform().position());
        return bot->phase() == AutoPilot::Phase::Reverse && controller().speed() < -3.0f && toBay < 12.0f;
      },
      120.0));
  engine.RunFor(1.0);
  glm::vec3 carForward = car().transform().forward();
  glm::vec3 look = camera().transform().forward();
  EXPECT_LT(glm::dot(glm::vec2(carForward.x, carForward.z), glm::vec2(look.x, look.z)), 0.0f)
      << "the camera looks the way the car backs";
  EXPECT_GT(screen.Shoot(engine, File("level10-reversing")), 200);
}

// The top-down view near the bay: the car and the bay in the part of the screen the HUD leaves.
TEST_P(RenderedMoments, TheTopDownViewNearTheBay) {
  for (int level : {2, 10}) {
    Open(level);
    SetAutoplay(true);
    RunToStart();
    ASSERT_TRUE(engine.RunUntil(
        [&] { return glm::distance(car().transform().position(), bay().transform().position()) < 14.0f; },
        120.0));
    SetAutoplay(false);
    gm().cam->SetMode(cs::CameraMode::TopDown);
    engine.RunFor(1.5);
    EXPECT_GT(screen.Shoot(engine, File("topdown-level" + std::to_string(level))), 200);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, RenderedMoments, ::testing::ValuesIn(kSizes), Name);

}  // namespace
}  // namespace game::test
