#include "game/scenes/BayBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/art/ModelKit.h"
#include "game/bay/Parking.h"
#include "game/content/LevelCatalog.h"
#include "game/gameplay_ui/WorldMarker.h"
#include "game/scenes/LevelBuilder.h"

namespace game {
namespace {

using cs::GameObject;
using cs::Material;
namespace Kit = ModelKit;
namespace Palette = ModelKit::Palette;

constexpr float kLine = 0.22f;       // painted line width, metres
constexpr float kRingBeside = 1.3f;  // the timer floats this far beside the bay's right line
constexpr float kRingHeight = 1.2f;  // and this high, clear of the car in the bay
constexpr float kRingSize = 112.0f;  // canvas units
constexpr float kMarkHeight = 2.4f;  // the state's sign, over the roof of a car in the bay
constexpr glm::vec4 kTimerBlue{0.2f, 0.5f, 0.95f, 1.0f};

// A white ring with soft edges; tinted and radially filled, it is the timer's dial.
std::shared_ptr<const cs::Sprite> RingSprite() {
  constexpr int kSize = 128;
  constexpr float kOuter = 62.0f, kInner = 44.0f;
  std::vector<std::uint8_t> px(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Distance is taken from the pixel's centre, hence the added half, and the nearer edge of
      // the band gives the alpha. A pixel at r = 62 gets 0.5, one between 44.5 and 61.5 is opaque,
      // and one at 62.5 or more is clear.
      float r = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
      float a = std::clamp(std::min(kOuter - r, r - kInner) + 0.5f, 0.0f, 1.0f);
      px[(y * kSize + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
    }
  return cs::Sprite::Create(kSize, kSize, std::move(px));
}

void Line(GameObject* bay, glm::vec3 at, glm::vec3 size) {
  Kit::Part(bay, "Line", cs::Meshes::Box(), Material::Solid(Palette::kWhite), at, size)
      ->GetComponent<cs::MeshRenderer>()
      ->castShadows = false;
}

// The bay's outline: solid sides and head, a dashed line across the mouth.
void PaintLines(GameObject* bay, const BayData& b) {
  // The sides are longer by one line width, so each reaches half a line past the head line's
  // centre and fills the corner.
  for (float side : {-1.0f, 1.0f})
    Line(bay, {side * b.width / 2, 0.015f, 0.0f}, {kLine, 0.03f, b.length + kLine});
  Line(bay, {0.0f, 0.015f, b.length / 2}, {b.width, 0.03f, kLine});
  constexpr int kDashes = 3;
  // Three dashes and two gaps share the width in five equal parts. A mouth 2.5 wide gives 0.5
  // each, with dashes centred at -1, 0 and 1.
  float dash = b.width / (2 * kDashes - 1);
  for (int i = 0; i < kDashes; ++i)
    Line(bay, {-b.width / 2 + dash * (2 * i + 0.5f), 0.015f, -b.length / 2}, {dash, 0.03f, kLine});
}

void BuildTimerRing(GameObject* bay, const BayData& b, Parking& parking) {
  static const std::shared_ptr<const cs::Sprite> ring = RingSprite();
  // On a canvas of its own, under the interface's panels.
  GameObject* canvasObject = GameObject::Create("ParkingTimerCanvas", bay);
  canvasObject->AddComponent<cs::RectTransform>();
  canvasObject->AddComponent<cs::Canvas>()->sortingOrder = -1;
  cs::RectTransform* display = cs::RectTransform::Create("ParkingTimer", canvasObject);
  display->sizeDelta = {kRingSize, kRingSize};
  auto* follow = display->gameObject().AddComponent<WorldMarker>();
  follow->target = bay;
  follow->offset = bay->transform().TransformDirection({b.width / 2 + kRingBeside, kRingHeight, 0.0f});

  cs::RectTransform* track = cs::RectTransform::Create("Track", &display->gameObject());
  track->Stretch();
  auto* back = track->gameObject().AddComponent<cs::Image>();
  back->sprite = ring;
  back->color = {0.05f, 0.07f, 0.13f, 0.7f};
  back->raycastTarget = false;

  cs::RectTransform* timer = cs::RectTransform::Create("timerImg", &display->gameObject());
  timer->Stretch();
  auto* img = timer->gameObject().AddComponent<cs::Image>();
  img->sprite = ring;
  img->type = cs::Image::Type::Filled;
  img->fillMethod = cs::Image::FillMethod::Radial360;
  img->fillOrigin = cs::Image::RadialTop;
  img->SetFillAmount(0.0f);
  img->color = kTimerBlue;
  img->raycastTarget = false;
  img->SetEnabled(false);
  parking.timerImg = img;
  display->gameObject().SetActive(false);

  // The state's sign over the middle of the bay, shown in every state.
  cs::RectTransform* sign = cs::RectTransform::Create("StateMark", canvasObject);
  sign->sizeDelta = {kRingSize, kRingSize};
  auto* over = sign->gameObject().AddComponent<WorldMarker>();
  over->target = bay;
  over->offset = {0.0f, kMarkHeight, 0.0f};
  auto* mark = sign->gameObject().AddComponent<cs::Text>();
  mark->text = Parking::kStateMarks[0];
  mark->fontSize = static_cast<int>(kRingSize * 0.6f);
  mark->bold = true;
  mark->outline = true;
  mark->outlineColor = {0.0f, 0.0f, 0.0f, 0.8f};
  mark->effectDistance = {2.0f, -2.0f};
  parking.stateMark = mark;
}

}  // namespace

GameObject* BuildBay(GameObject* root, const BayData& b) {
  GameObject* o = scenery::Node(root, "ParkingBay", b.pose);
  scenery::Box(o, {b.width, 1.0f, b.length}, {0.0f, 0.3f, 0.0f}, true);
  auto* parking = o->AddComponent<Parking>();
  // Empty, partly in, filling, parked: strong hues that neither grass nor asphalt has.
  parking->mat = {Material::Glass({0.15f, 0.55f, 1.0f}, 0.8f), Material::Glass({1.0f, 0.85f, 0.1f}, 0.85f),
                  Material::Glass({1.0f, 0.45f, 0.05f}, 0.9f), Material::Glow({0.35f, 1.0f, 0.75f})};
  GameObject* surface = GameObject::Create("Surface", o);
  // Lies above the ground but below the top of the lines, which reach 0.03, so the paint shows
  // over it.
  surface->transform().localPosition = {0.0f, 0.012f, 0.0f};
  surface->transform().localScale = {b.width, 1.0f, b.length};
  parking->rend = surface->AddComponent<cs::MeshRenderer>(cs::Meshes::Plane(), parking->mat[0]);
  parking->rend->castShadows = false;
  PaintLines(o, b);
  BuildTimerRing(o, b, *parking);
  return o;
}

}  // namespace game
