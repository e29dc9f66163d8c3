/*
 * Turns anchors, pivot and offsets into a rectangle in the element's own space plus a matrix from
 * there to canvas coordinates. ComputeLayout does this by recursing up the hierarchy until it
 * meets a Canvas, and the geometry queries all build on its result. Nothing is cached, so edits to
 * an ancestor take effect at the next call, and each call costs a walk up the parents.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace cs {

namespace {

glm::mat3 Translate(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// Scale and rotation about z of the object's Transform, as a 2D linear map.
glm::mat3 ScaleRotate(const Transform& t) {
  glm::vec3 x = t.localRotation * glm::vec3(t.localScale.x, 0.0f, 0.0f);
  glm::vec3 y = t.localRotation * glm::vec3(0.0f, t.localScale.y, 0.0f);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(x.x, x.y, 0.0f);
  m[1] = glm::vec3(y.x, y.y, 0.0f);
  return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
  return glm::vec2(m * glm::vec3(p, 1.0f));
}

}  // namespace

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
  return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform::Layout RectTransform::ComputeLayout() const {
  // A canvas fills the screen whatever its anchors say.
  if (auto* c = gameObject().GetComponent<Canvas>()) return {c->rect(), glm::mat3(1.0f)};
  // The parent's rectangle and mapping: the nearest RectTransform or Canvas above.
  Layout parent{{}, glm::mat3(1.0f)};
  // Stops at the nearest hit, since that ancestor's own layout already covers everything above it.
  // With neither found, the parent stays an empty rectangle at the origin.
  for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
    if (auto* c = o->GetComponent<Canvas>()) {
      parent.rect = c->rect();
      break;
    }
    if (auto* rt = o->GetComponent<RectTransform>()) {
      parent = rt->ComputeLayout();
      break;
    }
  }

  const Rect& p = parent.rect;
  glm::vec2 aMin = p.min() + anchorMin * p.size();
  glm::vec2 aMax = p.min() + anchorMax * p.size();
  // With anchors 0 to 1 in a parent 800 wide, a sizeDelta of -20 and pivot 0.5, the width is 780
  // and the left edge 400 - 390 = 10.
  glm::vec2 size = (aMax - aMin) + sizeDelta;
  glm::vec2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition;
  glm::vec2 lo = pivotPoint - size * pivot;
  Layout out;
  out.rect = {lo.x, lo.y, size.x, size.y};
  // Reads right to left: the pivot moves to the origin, is scaled and turned there, moves back,
  // then the parent's mapping applies.
  out.toCanvas = parent.toCanvas * Translate(pivotPoint) * ScaleRotate(transform()) * Translate(-pivotPoint);
  return out;
}

Rect RectTransform::rect() const {
  return ComputeLayout().rect;
}

glm::mat3 RectTransform::LocalToCanvas() const {
  return ComputeLayout().toCanvas;
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
  Layout l = ComputeLayout();
  glm::vec2 lo = l.rect.min(), hi = l.rect.max();
  return {Apply(l.toCanvas, lo), Apply(l.toCanvas, {hi.x, lo.y}), Apply(l.toCanvas, hi),
          Apply(l.toCanvas, {lo.x, hi.y})};
}

Rect RectTransform::CanvasRect() const {
  auto c = CanvasCorners();
  glm::vec2 lo = c[0], hi = c[0];
  // A turned element needs all four corners: a 100 by 100 square at 45 degrees has a box about 141
  // wide.
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::CanvasCenter() const {
  Layout l = ComputeLayout();
  return Apply(l.toCanvas, l.rect.center());
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 canvasPoint) const {
  return ComputeHitArea().Contains(canvasPoint);
}

RectTransform::HitArea RectTransform::ComputeHitArea() const {
  Layout l = ComputeLayout();
  // A matrix this close to singular has no usable inverse; the flag makes Contains refuse every
  // point.
  if (std::abs(glm::determinant(l.toCanvas)) < 1e-12f) return {l.rect, glm::mat3(1.0f), true};
  return {l.rect, glm::inverse(l.toCanvas), false};
}

bool RectTransform::HitArea::Contains(glm::vec2 canvasPoint) const {
  return !collapsed && rect.Contains(Apply(toLocal, canvasPoint));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  // sizeDelta adds to the anchors' span one for one, so adding the shortfall suffices: a span of
  // 800 with sizeDelta 0 needs -500 to become 300.
  sizeDelta[i] += size - rect().size()[i];
}

void RectTransform::SetSize(glm::vec2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  anchoredPosition = glm::vec2(0.0f);
}

Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace cs
