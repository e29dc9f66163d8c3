/*
 * Moves a focus among the clickable buttons on screen and turns navigation, confirm and back
 * actions into presses. BeginFrame reads the actions, has Refresh bring the focus up to date with
 * what is reachable now, then clicks through EventSystem or calls Move. Refresh and Move both draw
 * on Candidates, which asks EventSystem which buttons a press would reach. A stack of openers lets
 * the focus return to an earlier button when the one it is on goes out of reach.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace cs {

namespace {

struct Box {
  glm::vec2 center;  // window pixels, y down
  float area;
};

Box ScreenBox(GameObject& o) {
  auto* rt = o.GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas) return {{0.0f, 0.0f}, 0.0f};
  Rect r = rt->CanvasRect();
  float scale = canvas->scaleFactor();
  // Both sides scale, hence the square: 100 x 40 units at scale 1.5 cover 9000 window pixels. This
  // makes areas comparable between canvases of different scale.
  return {canvas->CanvasToScreen(rt->CanvasCenter()), r.width * r.height * scale * scale};
}

bool Clickable(GameObject& o) {
  for (auto& c : o.components())
    if (ComponentCast<IPointerClickHandler>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

int SortingOrder(GameObject& o) {
  auto* rt = o.GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  return canvas ? canvas->sortingOrder : 0;
}

}  // namespace

GameObject* FocusNavigator::outlined() const {
  GameObject* o = focus_.get();
  return outlineVisible_ && o && o->activeInHierarchy() ? o : nullptr;
}

std::vector<GameObject*> FocusNavigator::Candidates() {
  std::vector<GameObject*> out;
  auto* engine = Engine::Instance();
  if (!engine) return out;
  std::vector<GameObject*> buttons;
  for (Selectable* s : engine->FindObjectsOfType<Selectable>()) {
    GameObject& o = s->gameObject();
    if (Clickable(o) && !FocusHint::IsIgnored(o)) buttons.push_back(&o);
  }
  // One call for all buttons, so the canvases are walked once rather than once per button.
  std::vector<bool> reachable = EventSystem::CanClickAll(buttons);
  // Each button's canvas order is looked up once, not at every comparison.
  std::vector<std::pair<int, GameObject*>> ordered;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (reachable[i]) ordered.emplace_back(SortingOrder(*buttons[i]), buttons[i]);
  // Highest sorting order first, with equal orders left as found. Refresh relies on this to read
  // the top-most order from the first candidate.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [order, button] : ordered) out.push_back(button);
  return out;
}

// The choices are tried in order: a lost focus goes back to a reachable opener, then a newly
// reachable main button takes it, then a focus that is still reachable stays, and last comes the
// largest button on top.
void FocusNavigator::Refresh() {
  std::vector<GameObject*> candidates = Candidates();
  std::vector<Ref<GameObject>> mains;
  for (GameObject* c : candidates)
    if (const FocusHint* hint = FocusHint::On(*c); hint && hint->main) mains.emplace_back(c);
  // A screen that has just opened (its main button has just come into reach) takes the focus.
  GameObject* opened = nullptr;
  // A main button counts as new if it was not reachable at the previous refresh. Candidates come
  // top-most first, so the front one wins when several appear together.
  for (auto& m : mains)
    if (std::find(mains_.begin(), mains_.end(), m) == mains_.end()) {
      opened = m.get();
      break;
    }
  // Replaced before the early returns below, so a main button counts as new for one refresh only.
  mains_ = std::move(mains);
  bool valid = focus_ && std::find(candidates.begin(), candidates.end(), focus_.get()) != candidates.end();
  if (!valid) {
    if (focus_) RememberOpener(focus_.get());
    if (GameObject* back = TakeOpener(candidates)) {
      focus_ = back;
      return;
    }
  }
  if (opened) {
    if (valid) RememberOpener(focus_.get());
    focus_ = opened;
    return;
  }
  if (valid) return;
  focus_ = nullptr;
  if (candidates.empty()) return;
  // Else the largest button of the top-most screen.
  int top = SortingOrder(*candidates.front());
  // Below zero, so that a button with no area can still be picked.
  float best = -1.0f;
  for (GameObject* c : candidates)
    if (SortingOrder(*c) == top)
      if (float area = ScreenBox(*c).area; area > best) best = area, focus_ = c;
}

// Prefers the object clicked last, by whatever pointer, over the old focus, since a mouse click
// can open a screen without moving the focus. The same opener twice in a row is stored once.
void FocusNavigator::RememberOpener(GameObject* from) {
  auto* engine = Engine::Instance();
  auto* events = engine ? engine->GetSystem<EventSystem>() : nullptr;
  GameObject* opener = events && events->lastClicked() ? events->lastClicked() : from;
  if (!openers_.empty() && openers_.back().get() == opener) return;
  openers_.emplace_back(opener);
  if (openers_.size() > kMaxOpeners) openers_.erase(openers_.begin());
}

GameObject* FocusNavigator::TakeOpener(const std::vector<GameObject*>& candidates) {
  for (std::size_t i = openers_.size(); i-- > 0;) {
    GameObject* o = openers_[i].get();
    if (!o || std::find(candidates.begin(), candidates.end(), o) == candidates.end()) continue;
    // Drops the match and everything remembered after it. With openers A, B, C and C out of reach,
    // B gets the focus and A alone remains.
    openers_.erase(openers_.begin() + static_cast<std::ptrdiff_t>(i), openers_.end());
    return o;
  }
  return nullptr;
}

void FocusNavigator::Move(glm::vec2 direction) {
  GameObject* from = focus_.get();
  if (!from) return;
  glm::vec2 origin = ScreenBox(*from).center;
  // The nearest button within 45 degrees of the direction; when there is none, the nearest one
  // anywhere on that side, so every button stays in reach.
  GameObject* best[2] = {nullptr, nullptr};
  float bestScore[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  for (GameObject* c : Candidates()) {
    if (c == from) continue;
    glm::vec2 d = ScreenBox(*c).center - origin;
    float along = glm::dot(d, direction);
    // Skips buttons behind or level with the current one, allowing a pixel for rounding.
    if (along <= 1.0f) continue;
    // The distance off the line of travel. Going right, a button at (100, 90) has along 100 and
    // across 90 and scores 325, so one straight ahead at 300 beats it.
    float across = std::abs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats a nearer button off to the side.
    float score = along + 2.5f * across;
    int cone = across <= along ? 0 : 1;
    if (score < bestScore[cone]) bestScore[cone] = score, best[cone] = c;
  }
  if (GameObject* to = best[0] ? best[0] : best[1]) focus_ = to;
}

void FocusNavigator::BeginFrame() {
  auto* engine = Engine::Instance();
  auto* input = engine ? engine->GetSystem<InputSystem>() : nullptr;
  if (!input) return;
  struct Step {
    Action action;
    glm::vec2 direction;
  };
  constexpr Step kSteps[] = {{Action::NavigateUp, {0, -1}},
                             {Action::NavigateDown, {0, 1}},
                             {Action::NavigateLeft, {-1, 0}},
                             {Action::NavigateRight, {1, 0}}};
  bool confirm = input->GetActionDown(Action::Confirm);
  bool back = input->GetActionDown(Action::Back);
  std::optional<glm::vec2> move;
  // If several directions go down in one frame, the last in the table wins, so right beats up.
  for (const Step& s : kSteps)
    if (input->GetActionDown(s.action)) move = s.direction;
  bool any = confirm || back || move;

  // Runs even in frames without a key press, so newly opened screens and lost buttons are noticed
  // as they happen.
  Refresh();
  if (!any) return;
  bool wasVisible = outlineVisible_;
  outlineVisible_ = true;

  // Back acts on the first press even while the outline is hidden. With no back button in reach,
  // the press falls through to the code below.
  if (back) {
    for (GameObject* c : Candidates())
      if (const FocusHint* hint = FocusHint::On(*c); hint && hint->back) {
        input->ConsumeActions();
        EventSystem::Click(c);
        return;
      }
  }
  if (!focus_) return;  // nothing on screen to use: the game's own bindings have the keys
  input->ConsumeActions();
  // The first press after the mouse only shows where the focus is.
  if (!wasVisible) return;
  // Confirm wins when a direction is pressed in the same frame.
  if (confirm)
    EventSystem::Click(focus_.get());
  else if (move)
    Move(*move);
}

}  // namespace cs
