#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/render/FontFinder.h"
#include "frontend/render/FrameLoop.h"
#include "frontend/render/GlProgram.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/GlWindow.h"
#include "frontend/render/GlyphAtlas.h"
#include "game/art/ModelKit.h"
#include "tests/frontend/render/XvfbServer.h"
#include "tests/support/PictureFile.h"
#include "tests/support/TempDir.h"

using namespace cs;
using namespace game;
namespace fs = std::filesystem;

namespace {

using ModelKit::Palette::kRed;

// The artifacts sit beside the test binary, in the build directory.
fs::path ArtifactDir() {
  fs::path dir = fs::read_symlink("/proc/self/exe").parent_path() / "artifacts";
  fs::create_directories(dir);
  return dir;
}

void BuildTown() {
  GameObject::Create("Air")->AddComponent<RenderSettings>();
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  sun->transform().localRotation = Transform::LookRotation(glm::normalize(glm::vec3(0.55f, -0.75f, -0.35f)));

  ModelKit::Ground(nullptr, 300.0f);
  ModelKit::Road(nullptr, 120.0f)->transform().localPosition = {0, 0, 40};
  GameObject* car = ModelKit::Car(nullptr, kRed);
  car->transform().localPosition = {0.5f, 0, 4};
  car->transform().SetLocalEulerAngles({0, 25, 0});
  ModelKit::Taxi(nullptr)->transform().localPosition = {-2.0f, 0, 14};
  ModelKit::Building(nullptr, {10, 8, 4, ModelKit::Palette::kCream, ModelKit::Palette::kBlue})
      ->transform()
      .localPosition = {-14, 0, 16};
  ModelKit::Building(nullptr, {8, 8, 2, ModelKit::Palette::kPink, ModelKit::Palette::kRed})
      ->transform()
      .localPosition = {12, 0, 22};
  for (int i = 0; i < 4; ++i)
    ModelKit::Tree(nullptr, 1.0f)->transform().localPosition = {8.0f, 0, 2.0f + 5.0f * i};
  ModelKit::PineTree(nullptr)->transform().localPosition = {-8, 0, 4};
  for (int i = 0; i < 3; ++i) ModelKit::TrafficCone(nullptr)->transform().localPosition = {-3.0f + i, 0, 1};
  ModelKit::Barrier(nullptr)->transform().localPosition = {3.5f, 0, 9};
  ModelKit::Barrel(nullptr)->transform().localPosition = {-5, 0, 8};
  ModelKit::StreetLamp(nullptr)->transform().localPosition = {5.5f, 0, 6};
  ModelKit::Person(nullptr)->transform().localPosition = {-5, 0, 3};

  GameObject* eye = GameObject::Create("Camera");
  eye->AddComponent<Camera>();
  eye->transform().localPosition = {0, 6, -9};
  eye->transform().LookAt({0, 0.5f, 8});
}

// A UI element placed by its top-left corner in window pixels (the canvas is 1:1 at 1280x720).
RectTransform* Box(GameObject* parent, const char* name, glm::vec2 topLeft, glm::vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->anchoredPosition = {topLeft.x, -topLeft.y};
  rt->sizeDelta = size;
  return rt;
}

Image* Fill(GameObject* parent, const char* name, glm::vec4 color) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  Image* image = rt->gameObject().AddComponent<Image>();
  image->color = color;
  return image;
}

Image* Panel(GameObject* canvas, const char* name, glm::vec2 topLeft, glm::vec2 size, glm::vec4 color) {
  Image* image = Box(canvas, name, topLeft, size)->gameObject().AddComponent<Image>();
  image->color = color;
  return image;
}

void BuildHud() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const glm::vec4 black{0, 0, 0, 1};

  Image* score = Panel(canvas, "Score", {20, 20}, {360, 110}, {0.12f, 0.35f, 0.85f, 1});
  score->cornerRadius = 24;
  RectTransform* labelRt = RectTransform::Create("Label", &score->gameObject());
  labelRt->Stretch();
  Text* label = labelRt->gameObject().AddComponent<Text>();
  label->text = "SCORE 1234";
  label->fontSize = 44;
  label->bold = true;
  label->outline = true;
  label->outlineColor = {0, 0, 0, 1};
  label->effectDistance = {2, -2};

  Image* bar =
      Fill(&Panel(canvas, "Bar", {20, 150}, {300, 40}, black)->gameObject(), "Fill", {1, 0.85f, 0, 1});
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0.5f);

  Image* dial =
      Fill(&Panel(canvas, "Dial", {20, 210}, {120, 120}, black)->gameObject(), "Sweep", {0, 1, 0, 1});
  dial->type = Image::Type::Filled;
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->fillOrigin = Image::RadialTop;
  dial->SetFillAmount(0.25f);

  Image* face =
      Fill(&Panel(canvas, "Off", {20, 350}, {200, 60}, black)->gameObject(), "Button", {1, 1, 1, 1});
  face->gameObject().AddComponent<Button>()->SetInteractable(false);

  // Rows from the top: red, blue / blue, red.
  Image* picture = Panel(canvas, "Picture", {1100, 20}, {160, 160}, {1, 1, 1, 1});
  picture->sprite = Sprite::Create(2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255});
}

struct Pixels {
  SDL_Surface* surface = nullptr;
  ~Pixels() {
    if (surface) SDL_FreeSurface(surface);
  }
  glm::ivec3 At(int x, int y) const {
    auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 3;
    return {p[0], p[1], p[2]};
  }
  // Pixels in the box [x0, x1) x [y0, y1) for which the predicate holds.
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F f) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += f(At(x, y)) ? 1 : 0;
    return n;
  }
  float MeanBrightness(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        glm::ivec3 c = At(x, y);
        sum += c.r + c.g + c.b;
      }
    return static_cast<float>(sum / (3.0 * (x1 - x0) * (y1 - y0)));
  }
};

bool Near(glm::ivec3 c, glm::ivec3 want, int tolerance = 24) {
  glm::ivec3 d = glm::abs(c - want);
  return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

class RenderedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available())
      GTEST_SKIP() << "Xvfb is not installed (tools/test installs it); the rendered tests need it";
    xvfb_ = std::make_unique<XvfbServer>(1280, 720);
    ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
  }

  // A window on the private display, not waiting for its refresh.
  static std::unique_ptr<GlWindow> OpenWindow() {
    std::string error;
    WindowSettings settings;
    settings.vsync = false;
    std::unique_ptr<GlWindow> window = GlWindow::Open(settings, error);
    EXPECT_TRUE(window) << error;
    return window;
  }

  // Opens a window on the private display, draws `frames` frames of what `build` made and
  // returns the screenshot the frame loop wrote.
  void Render(const std::function<void()>& build, const std::string& file, int frames, Pixels& out,
              float renderScale = 1.0f) {
    std::unique_ptr<GlWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    Engine engine;
    engine.AddSystem<GlRenderer>(engine);
    build();
    FrameLoopSettings loop;
    loop.screenshot = (ArtifactDir() / file).string();
    loop.frames = frames;
    loop.renderScale = renderScale;
    ASSERT_EQ(RunFrameLoop(engine, *window, loop), 0);
    SDL_Surface* loaded = cs::test::LoadPicture(loop.screenshot);
    ASSERT_NE(loaded, nullptr);
    out.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(out.surface->w, 1280);
    ASSERT_EQ(out.surface->h, 720);
  }

  std::unique_ptr<XvfbServer> xvfb_;
};

}  // namespace

TEST_F(RenderedTest, TownWithHud) {
  Pixels png;
  Render(
      [] {
        BuildTown();
        BuildHud();
      },
      "town_with_hud.png", 3, png);
  if (HasFatalFailure()) return;

  // The 3D view: sky above, grass at the side, the red car in the middle.
  glm::ivec3 sky = png.At(640, 20);
  EXPECT_GT(sky.b, sky.r + 30) << "sky";
  glm::ivec3 grass = png.At(1200, 700);
  EXPECT_GT(grass.g, grass.r + 20) << "grass";
  EXPECT_GT(grass.g, grass.b + 20) << "grass";
  EXPECT_GT(png.Count(500, 300, 800, 560, [](glm::ivec3 c) { return c.r > 150 && c.g < 100 && c.b < 100; }),
            3000)
      << "the red car";
  // The trees on the right throw their shadows onto the grass beside them.
  glm::ivec3 open = png.At(1200, 680);
  EXPECT_GT(png.Count(1080, 470, 1280, 560,
                      [&](glm::ivec3 c) { return c.g > c.r + 10 && c.g > c.b + 10 && c.g < open.g * 3 / 4; }),
            500)
      << "shadows on the grass";

  // The HUD over it.
  const glm::ivec3 blue{31, 89, 217}, black{0, 0, 0}, yellow{255, 217, 0}, green{0, 255, 0};
  EXPECT_TRUE(Near(png.At(28, 75), blue)) << "score panel";
  EXPECT_FALSE(Near(png.At(21, 21), blue)) << "the panel's corners are rounded";
  EXPECT_GT(png.Count(40, 30, 370, 120, [](glm::ivec3 c) { return c.r > 230 && c.g > 230 && c.b > 230; }),
            400)
      << "white label";
  EXPECT_GT(png.Count(40, 30, 370, 120, [](glm::ivec3 c) { return c.r < 40 && c.g < 40 && c.b < 40; }), 200)
      << "the label's outline";
  EXPECT_TRUE(Near(png.At(80, 170), yellow)) << "filled half of the bar";
  EXPECT_TRUE(Near(png.At(260, 170), black)) << "empty half of the bar";
  EXPECT_TRUE(Near(png.At(110, 240), green))
      << "a quarter sweep clockwise from the top covers the upper right";
  EXPECT_TRUE(Near(png.At(50, 240), black)) << "radial upper left";
  EXPECT_TRUE(Near(png.At(110, 300), black)) << "radial lower right";
  EXPECT_TRUE(Near(png.At(120, 380), {99, 99, 99}, 12))
      << "a button that is not interactable shows its disabled tint";
  EXPECT_TRUE(Near(png.At(1140, 60), {255, 0, 0})) << "picture top left";
  EXPECT_TRUE(Near(png.At(1220, 60), {0, 0, 255})) << "picture top right";
  EXPECT_TRUE(Near(png.At(1140, 140), {0, 0, 255})) << "picture bottom left";
  EXPECT_TRUE(Near(png.At(1220, 140), {255, 0, 0})) << "picture bottom right";
}

// A translucent rounded panel blends once over the whole of its inside, at a position and size
// that fall between pixels, and leaves its corners clear.
TEST_F(RenderedTest, ATranslucentRoundedPanelIsOneColourInsideItsCorners) {
  Pixels png;
  Render(
      [] {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Panel(canvas, "Backdrop", {0, 0}, {1280, 720}, {0, 0, 0, 1});
        Image* panel = Panel(canvas, "Panel", {100.3f, 80.6f}, {401.5f, 151.2f}, {0.2f, 0.9f, 0.4f, 0.5f});
        panel->cornerRadius = 30;
      },
      "translucent_rounded_panel.png", 2, png);
  if (HasFatalFailure()) return;
  const glm::ivec3 inside = png.At(300, 150);
  EXPECT_TRUE(Near(inside, {26, 115, 51}, 3)) << "half of the panel's green over black";
  auto off = [&](glm::ivec3 c) { return c != inside; };
  // The inside but for a pixel along the sides and the corner squares.
  EXPECT_EQ(png.Count(103, 112, 500, 200, off), 0) << "across the middle band";
  EXPECT_EQ(png.Count(132, 83, 470, 230, off), 0) << "between the corners, top to bottom";
  EXPECT_EQ(png.At(101, 81), glm::ivec3(0, 0, 0)) << "the corner is rounded off";
}

// A roof high up behind the camera is out of view, but its shadow falls on the ground the camera
// looks at: leaving unseen parts out of the shadow map must not lose it.
TEST_F(RenderedTest, ShadowOfAnUnseenPart) {
  // At a lower render scale the shadow map is smaller and filtered with one lookup instead of four.
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    Pixels png;
    Render(
        [] {
          GameObject::Create("Air")->AddComponent<RenderSettings>();
          GameObject* sun = GameObject::Create("Sun");
          sun->AddComponent<Light>();
          sun->transform().localRotation =
              Transform::LookRotation(glm::normalize(glm::vec3(0.5f, -0.75f, 0.4f)));
          ModelKit::Ground(nullptr, 300.0f);
          // The sun's ray from the middle of this roof, high up behind the camera, lands on the origin.
          ModelKit::Part(nullptr, "Roof", Meshes::Box(), Material::Solid(kRed), {-14, 21, -11.2f}, {6, 1, 6});
          GameObject* eye = GameObject::Create("Camera");
          eye->AddComponent<Camera>();
          eye->transform().localPosition = {0, 12, -6};
          eye->transform().LookAt({0, 0, 0});
        },
        "unseen_caster_shadow_" + std::to_string(static_cast<int>(scale * 100)) + ".png", 2, png, scale);
    if (HasFatalFailure()) return;
    EXPECT_EQ(png.Count(0, 0, 1280, 720, [](glm::ivec3 c) { return c.r > c.g; }), 0)
        << "the roof is out of view";
    const float open = png.MeanBrightness(1150, 60, 1250, 140);
    EXPECT_LT(png.MeanBrightness(620, 340, 660, 380), open * 0.8f)
        << "its shadow at the middle of the picture";
  }
}

// Half the scale doubles each scene pixel; other scales are filtered, so edges are blended.
TEST_F(RenderedTest, HalfScaleDoublesPixelsAndOtherScalesFilter) {
  for (float scale : {0.5f, 0.75f}) {
    SCOPED_TRACE(scale);
    Pixels png;
    Render(BuildTown, "town_scale_" + std::to_string(static_cast<int>(scale * 100)) + ".png", 2, png, scale);
    if (HasFatalFailure()) return;
    int uneven = 0;
    for (int y = 0; y < 720; y += 2)
      for (int x = 0; x < 1280; x += 2) {
        glm::ivec3 c = png.At(x, y);
        uneven += png.At(x + 1, y) != c || png.At(x, y + 1) != c || png.At(x + 1, y + 1) != c;
      }
    if (scale == 0.5f)
      EXPECT_EQ(uneven, 0) << "2 x 2 blocks that are not one colour";
    else
      EXPECT_GT(uneven, 1000) << "a filtered picture has blended edges everywhere";
  }
}

// Parts beyond the shadow map are drawn by a shader of their own: a wall there must be lit just as
// the same wall near the camera is.
TEST_F(RenderedTest, APartBeyondTheShadowMapIsLitAsANearOne) {
  Pixels png;
  Render(
      [] {
        GameObject::Create("Air")->AddComponent<RenderSettings>()->fog = false;
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>();
        sun->transform().localRotation =
            Transform::LookRotation(glm::normalize(glm::vec3(0.5f, -0.75f, 0.4f)));
        ModelKit::Ground(nullptr, 1000.0f);
        const glm::vec3 grey{0.6f, 0.6f, 0.6f};
        // Far past the 70 m the shadow map reaches, and large enough to fill the same share of the view.
        ModelKit::Part(nullptr, "Near", Meshes::Box(), Material::Solid(grey), {-3, 3, 12}, {3, 6, 1});
        ModelKit::Part(nullptr, "Far", Meshes::Box(), Material::Solid(grey), {40, 15, 300}, {60, 30, 1});
        GameObject* eye = GameObject::Create("Camera");
        eye->AddComponent<Camera>();
        eye->transform().localPosition = {0, 3, 0};
        eye->transform().LookAt({0, 3, 10});
      },
      "beyond_the_shadow_map.png", 2, png);
  if (HasFatalFailure()) return;
  const glm::ivec3 near = png.At(480, 360), far = png.At(720, 335);
  EXPECT_LE(glm::abs(near - far).r + glm::abs(near - far).g + glm::abs(near - far).b, 6)
      << "near " << near.r << "," << near.g << "," << near.b << " far " << far.r << "," << far.g << ","
      << far.b;
  EXPECT_GT(near.r, 60) << "the near wall is drawn and lit";
}

// The glyph atlas starts small and grows while a frame draws. A label queued before it grows
// (its glyphs in the smaller texture) must come out the same as when nothing grows after it.
TEST_F(RenderedTest, ALabelQueuedBeforeTheGlyphAtlasGrowsStillReads) {
  auto scene = [](bool crowd) {
    return [crowd] {
      GameObject* canvas = GameObject::Create("Canvas");
      canvas->AddComponent<Canvas>();
      Panel(canvas, "Back", {0, 0}, {1280, 720}, {0, 0, 0, 1});
      auto label = [&](const char* name, glm::vec2 at, glm::vec2 size, int fontSize,
                       const std::string& text) {
        Text* t = Box(canvas, name, at, size)->gameObject().AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->wrap = false;
      };
      label("First", {20, 20}, {400, 60}, 40, "QUEUED 123");
      // Three sizes of the whole alphabet, both cases and digits: several times what the first
      // texture holds.
      if (crowd)
        for (int i = 0; i < 3; ++i)
          label("Crowd", {20, 100.0f + 150.0f * i}, {1240, 150}, 100 + 30 * i,
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    };
  };
  Pixels alone, crowded;
  Render(scene(false), "atlas_alone.png", 1, alone);
  if (HasFatalFailure()) return;
  Render(scene(true), "atlas_grown.png", 1, crowded);
  if (HasFatalFailure()) return;
  const auto lit = [](glm::ivec3 c) { return c.r > 128; };
  ASSERT_GT(alone.Count(20, 20, 420, 80, lit), 300) << "the label alone";
  int differing = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 20; x < 420; ++x) differing += alone.At(x, y) != crowded.At(x, y);
  EXPECT_EQ(differing, 0) << "pixels of the first label that changed once the atlas grew after it";
  EXPECT_GT(crowded.Count(20, 400, 1260, 550, lit), 3000) << "the largest size, placed after the growth";
}

// The atlas keeps each glyph's ink alone, placed back where the ink was drawn, and a small glyph
// goes beside a large one on its shelf rather than on rows of its own.
TEST_F(RenderedTest, TheGlyphAtlasKeepsTheInkAndFillsTheRowsBesideLargeGlyphs) {
  std::unique_ptr<GlWindow> window = OpenWindow();
  if (!window) return;
  GlyphAtlas atlas(FindUiFont(false), FindUiFont(true));
  GlyphAtlas::Face& large = atlas.FaceFor(true, 90);
  GlyphAtlas::Face& small = atlas.FaceFor(false, 30);
  const GlyphAtlas::Glyph& w = atlas.GlyphFor(large, U'W');
  const GlyphAtlas::Glyph dot = atlas.GlyphFor(small, U'.');
  const GlyphAtlas::Glyph space = atlas.GlyphFor(small, U' ');
  EXPECT_GT(w.size.y, 50);
  EXPECT_LT(w.size.y, large.metrics->height) << "the ink of a capital, not the line's whole height";
  EXPECT_LE(dot.size.y, 6);
  EXPECT_NEAR(dot.offset.y + dot.size.y, small.metrics->ascent, 1) << "a full stop sits on the baseline";
  EXPECT_EQ(dot.uv0.y, 0.0f) << "beside the capital";
  EXPECT_GT(dot.uv0.x, static_cast<float>(w.size.x));
  EXPECT_EQ(space.size, glm::ivec2(0)) << "no ink, no room taken";
  EXPECT_GT(space.advance, 0);
  EXPECT_FLOAT_EQ(atlas.texelScale().y, 1.0f / GlyphAtlas::kFirstHeight) << "both fit the first texture";
}

// A scene's hidden graphics (a radial ring, a picture) have their shaders ready from its first
// frame, so showing them later compiles nothing in the middle of a race; getting them ready draws
// nothing that can be seen.
TEST_F(RenderedTest, HiddenGraphicsAreReadyBeforeTheyShowAndUnseenUntilThen) {
  std::vector<GameObject*> hiddenOnes;
  auto build = [&](bool hidden) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Panel(canvas, "Back", {0, 0}, {1280, 720}, {0.2f, 0.3f, 0.4f, 1});
    Text* label = Box(canvas, "Label", {20, 20}, {400, 60})->gameObject().AddComponent<Text>();
    label->text = "HOLD";
    label->fontSize = 40;
    if (!hidden) return;
    Image* ring = Panel(canvas, "Ring", {600, 300}, {120, 120}, {0, 1, 0, 1});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->SetFillAmount(1.0f);
    Image* picture = Panel(canvas, "Picture", {900, 300}, {100, 100}, {1, 1, 1, 1});
    picture->sprite = Sprite::Create(1, 3, std::vector<std::uint8_t>(12, 255));
    hiddenOnes = {&ring->gameObject(), &picture->gameObject()};
    for (GameObject* o : hiddenOnes) o->SetActive(false);
  };
  Pixels plain;
  Render([&] { build(false); }, "hidden_graphics_none.png", 2, plain);
  if (HasFatalFailure()) return;

  std::unique_ptr<GlWindow> window = OpenWindow();
  ASSERT_TRUE(window);
  Engine engine;
  engine.AddSystem<GlRenderer>(engine);
  build(true);
  FrameLoopSettings loop;
  loop.frames = 2;
  auto shot = [&](const char* file, Pixels& out) {
    loop.screenshot = (ArtifactDir() / file).string();
    ASSERT_EQ(RunFrameLoop(engine, *window, loop), 0);
    SDL_Surface* loaded = cs::test::LoadPicture(loop.screenshot);
    ASSERT_NE(loaded, nullptr);
    out.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
  };
  Pixels before, after;
  shot("hidden_graphics_hidden.png", before);
  if (HasFatalFailure()) return;
  int differing = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) differing += before.At(x, y) != plain.At(x, y);
  EXPECT_EQ(differing, 0) << "pixels changed by getting the hidden graphics ready";

  const int linked = GlProgram::LinkedCount();
  for (GameObject* o : hiddenOnes) o->SetActive(true);
  shot("hidden_graphics_shown.png", after);
  if (HasFatalFailure()) return;
  EXPECT_EQ(GlProgram::LinkedCount(), linked) << "shaders compiled when the hidden graphics showed";
  EXPECT_TRUE(Near(after.At(660, 360), {0, 255, 0})) << "the ring, once shown";
  EXPECT_TRUE(Near(after.At(950, 350), {255, 255, 255})) << "the picture, once shown";
}

TEST_F(RenderedTest, TheSavedRenderScaleAppliesFromTheNextFrame) {
  test::TempDir dir("curbside-scale");
  std::unique_ptr<GlWindow> window = OpenWindow();
  ASSERT_TRUE(window);
  Engine engine;
  engine.AddSystem<PrefsStore>(dir.path() / "prefs.json");
  PlayerPrefs::SetFloat(kRenderScaleKey, 0.5f);
  const GlRenderer& renderer = engine.AddSystem<GlRenderer>(engine);
  FrameLoopSettings loop;
  loop.renderScale = 0.75f;  // the command line's
  FrameLoop frames(engine, *window, loop);
  ASSERT_TRUE(frames.RunFrame());
  EXPECT_FLOAT_EQ(renderer.renderScale(), 0.75f) << "the command line holds over what was saved before";
  for (float saved : {1.0f, 0.5f, 2.0f}) {
    PlayerPrefs::SetFloat(kRenderScaleKey, saved);
    ASSERT_TRUE(frames.RunFrame());
    EXPECT_FLOAT_EQ(renderer.renderScale(), std::min(saved, 1.0f)) << "saved " << saved;
  }
  PlayerPrefs::SetFloat(kRenderScaleKey, 0.0f);  // automatic: it starts where it is and adjusts
  ASSERT_TRUE(frames.RunFrame());
  EXPECT_FLOAT_EQ(renderer.renderScale(), 1.0f);
}

// What a scale step leaves behind: the lit shader of the other shadow-map size is dropped, and a
// full-size view keeps no lower-resolution target.
TEST_F(RenderedTest, AScaleChangeKeepsOneLitShaderAndAFullViewNoTarget) {
  test::TempDir dir("curbside-scale-memory");
  std::unique_ptr<GlWindow> window = OpenWindow();
  ASSERT_TRUE(window);
  Engine engine;
  engine.AddSystem<PrefsStore>(dir.path() / "prefs.json");
  const GlRenderer& renderer = engine.AddSystem<GlRenderer>(engine);
  BuildTown();
  FrameLoop frames(engine, *window, FrameLoopSettings{});
  auto drawAt = [&](float scale) {
    PlayerPrefs::SetFloat(kRenderScaleKey, scale);
    ASSERT_TRUE(frames.RunFrame());
    ASSERT_TRUE(frames.RunFrame());
  };
  drawAt(1.0f);
  if (HasFatalFailure()) return;
  const int programs = GlProgram::LiveCount();
  EXPECT_EQ(renderer.sceneTargetSize(), glm::ivec2(0, 0));
  drawAt(0.5f);
  if (HasFatalFailure()) return;
  EXPECT_EQ(renderer.sceneTargetSize(), glm::ivec2(640, 360));
  EXPECT_EQ(GlProgram::LiveCount(), programs) << "the four-tap lit shader outlived the full-size shadow map";
  drawAt(1.0f);
  if (HasFatalFailure()) return;
  EXPECT_EQ(renderer.sceneTargetSize(), glm::ivec2(0, 0)) << "the half-size target outlived its scale";
  EXPECT_EQ(GlProgram::LiveCount(), programs);
}

// With no display the window must refuse to open, not fall back to drawing off screen unseen.
TEST(GlWindowTest, NoDisplayIsAnError) {
  std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  setenv("DISPLAY", ":7391", 1);  // nobody serves this one
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  EXPECT_EQ(GlWindow::Open(WindowSettings{}, error), nullptr);
  EXPECT_NE(error.find("display"), std::string::npos) << error;
  if (saved.empty())
    unsetenv("DISPLAY");
  else
    setenv("DISPLAY", saved.c_str(), 1);
}
