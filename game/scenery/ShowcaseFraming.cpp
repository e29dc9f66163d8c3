#include "game/scenery/ShowcaseFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdNetwork.h"

namespace game {

namespace {

constexpr int kSides = 16;  // of the polygon round the turning car

// The largest rectangle inside `bounds` that overlaps none of `taken`: the one with the longest
// shorter side (a car turning sweeps a round shape), the larger of two such. Its edges lie on the
// bounds' or the taken rectangles' edges, so those are all the candidates.
cs::Rect LargestClear(const cs::Rect& bounds, const std::vector<cs::Rect>& taken) {
  std::vector<float> xs{bounds.x, bounds.max().x}, ys{bounds.y, bounds.max().y};
  for (const cs::Rect& t : taken) {
    for (float x : {t.x, t.max().x}) xs.push_back(std::clamp(x, bounds.x, bounds.max().x));
    for (float y : {t.y, t.max().y}) ys.push_back(std::clamp(y, bounds.y, bounds.max().y));
  }
  for (auto* edges : {&xs, &ys}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  cs::Rect best;
  for (std::size_t x0 = 0; x0 < xs.size(); ++x0)
    for (std::size_t x1 = x0 + 1; x1 < xs.size(); ++x1)
      for (std::size_t y0 = 0; y0 < ys.size(); ++y0)
        for (std::size_t y1 = y0 + 1; y1 < ys.size(); ++y1) {
          const cs::Rect r{xs[x0], ys[y0], xs[x1] - xs[x0], ys[y1] - ys[y0]};
          const float side = std::min(r.width, r.height), bestSide = std::min(best.width, best.height);
          if (side < bestSide || (side == bestSide && r.width * r.height <= best.width * best.height))
            continue;
          if (std::none_of(taken.begin(), taken.end(), [&r](const cs::Rect& t) { return t.Overlaps(r); }))
            best = r;
        }
  return best;
}

}  // namespace

cs::Rect ShowcaseFraming::Room(glm::vec2 window) {
  cs::GameObject* shown = screen.get();
  auto* rt = shown ? shown->GetComponent<cs::RectTransform>() : nullptr;
  cs::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas || !shown->activeInHierarchy()) return {};
  const float pixels = canvas->scaleFactor(), keep = margin * pixels;
  const cs::Rect whole{0.0f, 0.0f, window.x, window.y};
  // What the screen and its canvas draw over the world: every element shown with something drawn
  // in it but those that fill the screen (the screen itself, its drag area, a dimmed popup).
  std::vector<cs::Rect> taken;
  for (cs::GameObject* root : {shown, shown->parent()}) {
    if (!root) continue;
    for (const auto& child : root->children()) {
      auto* element = child->GetComponent<cs::RectTransform>();
      if (!element || child.get() == shown || !child->GetComponentInChildren<cs::Graphic>()) continue;
      const cs::Rect r = element->CanvasRect();
      const cs::Rect onScreen{r.x * pixels, r.y * pixels, r.width * pixels, r.height * pixels};
      if (onScreen.width * onScreen.height < 0.5f * window.x * window.y)
        taken.push_back(onScreen.Inflated(keep));
    }
  }
  if (auto* network = cs::ads::AdNetwork::Current())
    for (const cs::Rect& banner : network->BannerScreenRects()) taken.push_back(banner.Inflated(keep));
  if (taken != taken_ || window != window_) {
    taken_ = std::move(taken);
    window_ = window;
    room_ = LargestClear(whole, taken_);
    if (room_.width <= 0.0f || room_.height <= 0.0f) room_ = whole;
  }
  return room_;
}

bool ShowcaseFraming::Fits(float distance, glm::vec2 window, const cs::Rect& room, glm::vec3& eye) const {
  const auto* camera = GetComponent<cs::Camera>();
  const cs::Transform& t = transform();
  const glm::vec3 forward = t.forward(), right = t.right(), up = t.up();
  const glm::mat4 projection = camera->ProjectionMatrix(window.x / window.y);
  const glm::vec2 slope{1.0f / projection[0][0], 1.0f / projection[1][1]};  // half the view per metre ahead
  const glm::vec2 target = room.center() / window * 2.0f - 1.0f;
  // The camera slides across by `across` (along its right and up) from looking straight at the car.
  glm::vec2 across = target * distance * slope, lo{0.0f}, hi{0.0f};
  for (int pass = 0; pass < 3; ++pass) {
    lo = glm::vec2(1e9f);
    hi = glm::vec2(-1e9f);
    for (int side = 0; side < kSides; ++side)
      for (float height : {-halfHeight_, halfHeight_}) {
        const float angle = glm::two_pi<float>() * static_cast<float>(side) / kSides;
        const glm::vec3 d{radius_ * std::cos(angle), height, radius_ * std::sin(angle)};
        const float ahead = glm::dot(forward, d) + distance;
        if (ahead <= camera->nearClipPlane) return false;
        const glm::vec2 ndc =
            glm::vec2(glm::dot(right, d) + across.x, glm::dot(up, d) + across.y) / (ahead * slope);
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
      }
    // Centre the car's outline, not its middle, which perspective puts a little off it.
    across += (target - (lo + hi) * 0.5f) * distance * slope;
  }
  eye = centre_ - distance * forward - across.x * right - across.y * up;
  const glm::vec2 size = (hi - lo) * 0.5f * window;
  return size.x <= fill * room.width && size.y <= fill * room.height;
}

void ShowcaseFraming::LateUpdate() {
  cs::GameObject* turntable = showcase.get();
  const glm::vec2 window = cs::Canvas::ScreenSize();
  if (!turntable || !GetComponent<cs::Camera>() || window.x <= 0.0f || window.y <= 0.0f) return;
  const cs::Rect room = Room(window);
  if (room.width <= 0.0f) return;
  // The space the car shown sweeps as the turntable turns it: a round of its farthest corner.
  cs::GameObject* car = nullptr;
  for (const auto& child : turntable->children())
    if (child->activeSelf()) car = child.get();
  if (!car) return;
  std::vector<cs::MeshRenderer*> parts;
  car->GetComponentsInChildren(parts);
  const glm::vec3 axis = turntable->transform().position();
  float reach = 0.0f, bottom = 1e9f, top = -1e9f;
  for (cs::MeshRenderer* part : parts) {
    if (!part->mesh) continue;
    const glm::mat4 toWorld = part->transform().LocalToWorld();
    const glm::vec3 a = part->mesh->boundsMin(), b = part->mesh->boundsMax();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p =
          toWorld * glm::vec4(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z, 1.0f);
      reach = std::max(reach, glm::length(glm::vec2(p.x - axis.x, p.z - axis.z)));
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  }
  if (top < bottom) return;
  centre_ = {axis.x, (bottom + top) * 0.5f, axis.z};
  radius_ = reach / std::cos(glm::pi<float>() / kSides);  // the polygon holds the round
  halfHeight_ = (top - bottom) * 0.5f;
  // The nearest distance at which the car fits the room, found by halving.
  float fits = farthest, misses = nearest;
  glm::vec3 eye;
  if (Fits(farthest, window, room, eye))
    for (int step = 0; step < 24; ++step) {
      const float mid = (fits + misses) * 0.5f;
      (Fits(mid, window, room, eye) ? fits : misses) = mid;
    }
  Fits(fits, window, room, eye);
  transform().SetPosition(eye);
}

}  // namespace game
