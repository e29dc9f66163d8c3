/*
 * Dispatches pointer input to UI handlers and answers whether a given object could be clicked.
 * Each pointer has its own state, created by its first down or move: PointerDown records which
 * objects take the press and the drag, PointerMove updates hover and may start the drag, and
 * PointerUp settles the click and ends the drag. Hits come from RaycastAll, and a handler is then
 * looked for from the hit object upwards. Click sends its press through the same down and up path
 * once ClickPoint has found a point where it would land.
 */
#include "engine/ui/EventSystem.h"

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace cs {

namespace {

// The handlers are gathered before the first one is called, so a handler that adds a component
// does not disturb the loop over the object's components.
template <class I>
std::vector<I*> HandlersOn(GameObject& o) {
  std::vector<I*> out;
  for (auto& c : o.components())
    if (auto* h = ComponentCast<I>(c.get()); h && c->IsAlive() && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// The nearest object from `from` up through its parents with an enabled handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    if (!HandlersOn<I>(*o).empty()) return o;
  return nullptr;
}

template <class I, class F>
void Execute(GameObject* target, F call) {
  if (!target || !target->activeInHierarchy()) return;
  for (I* h : HandlersOn<I>(*target)) call(*h);
}

// An object counts as within itself.
bool IsWithin(GameObject* o, GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

GameObject* EventSystem::Raycast(glm::vec2 screen, Canvas** canvasOut) {
  std::vector<Canvas*> canvases;
  // RaycastAll returns one entry per point, so front() is valid even on a miss. A miss leaves
  // *canvasOut untouched, which is why callers set it to null first.
  GameObject* hit = RaycastAll({screen}, canvasOut ? &canvases : nullptr).front();
  if (canvasOut && hit) *canvasOut = canvases.front();
  return hit;
}

// Canvases are tried from the front one back, and a point leaves the search at the first canvas
// that has a hit for it. The results keep the order of `screens`, with null for a point that hits
// nothing.
std::vector<GameObject*> EventSystem::RaycastAll(const std::vector<glm::vec2>& screens,
                                                 std::vector<Canvas*>* canvasesOut) {
  std::vector<GameObject*> hits(screens.size(), nullptr);
  if (canvasesOut) canvasesOut->assign(screens.size(), nullptr);
  std::vector<std::size_t> open(screens.size());  // the points no canvas above has taken
  for (std::size_t i = 0; i < open.size(); ++i) open[i] = i;
  auto canvases = Canvas::ActiveCanvasesInDrawOrder();
  std::vector<glm::vec2> points;
  std::vector<GameObject*> tops;
  for (auto it = canvases.rbegin(); it != canvases.rend() && !open.empty(); ++it) {
    points.clear();
    for (std::size_t i : open) points.push_back((*it)->ScreenToCanvas(screens[i]));
    tops.assign(open.size(), nullptr);
    (*it)->ForEachGraphicInDrawOrder([&](Graphic& g, const Rect* clip) {
      auto area = g.RaycastArea();
      if (!area) return;
      // Graphics arrive back to front, so a later match overwrites an earlier one and the top-most
      // remains at the end of the walk.
      for (std::size_t k = 0; k < points.size(); ++k)
        if ((!clip || clip->Contains(points[k])) && area->Contains(points[k])) tops[k] = &g.gameObject();
    });
    std::vector<std::size_t> still;
    for (std::size_t k = 0; k < open.size(); ++k) {
      if (!tops[k]) {
        still.push_back(open[k]);
        continue;
      }
      hits[open[k]] = tops[k];
      if (canvasesOut) (*canvasesOut)[open[k]] = *it;
    }
    // Points that hit nothing here go on to the canvas below; once none are left, the remaining
    // canvases are not walked.
    open.swap(still);
  }
  return hits;
}

void EventSystem::NotePointerUse(int pointerId) {
  // FocusNavigator presses through this pointer, so its own clicks must not hide the outline it
  // has just shown.
  if (pointerId == kAutomationPointer) return;
  if (auto* engine = Engine::Instance())
    if (auto* focus = engine->GetSystem<FocusNavigator>()) focus->HideOutline();
}

void EventSystem::Move(PointerState& p, glm::vec2 screen) {
  // Positions are in units of the canvas recorded for this pointer. Without one they are window
  // pixels with y flipped to point up.
  Canvas* canvas = p.canvasObject ? p.canvasObject->GetComponent<Canvas>() : nullptr;
  glm::vec2 pos =
      canvas ? canvas->ScreenToCanvas(screen) : glm::vec2(screen.x, Canvas::ScreenSize().y - screen.y);
  p.data.delta = pos - p.data.position;
  p.data.position = pos;
  p.screen = screen;
}

void EventSystem::UpdateHover(PointerState& p, GameObject* hit) {
  GameObject* target = FindHandler<IPointerEnterHandler>(hit);
  // The comparison is between handlers, not hit objects, so moving between two children of one
  // handler sends neither exit nor enter.
  if (p.hovered == target) return;
  Execute<IPointerExitHandler>(p.hovered.get(), [&](auto& h) { h.OnPointerExit(p.data); });
  p.hovered = target;
  Execute<IPointerEnterHandler>(target, [&](auto& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::PointerDown(glm::vec2 screen, int pointerId) {
  NotePointerUse(pointerId);
  PointerState& p = pointers_[pointerId];
  Canvas* canvas = nullptr;
  GameObject* hit = Raycast(screen, &canvas);
  // The canvas is fixed while the pointer is down, so position and delta keep the same units when
  // a drag crosses onto another canvas.
  if (!p.data.down) p.canvasObject = canvas ? &canvas->gameObject() : nullptr;
  Move(p, screen);
  p.data.pointerId = pointerId;
  // Move has just measured a delta from the previous position, possibly in another canvas's units,
  // so a press starts from zero instead.
  p.data.delta = glm::vec2(0.0f);
  p.data.pressPosition = p.data.position;
  p.data.dragging = false;
  p.screenPress = screen;
  p.data.down = true;
  UpdateHover(p, hit);

  // The nearest down handler takes the press ahead of any click handler. PointerUp then clicks
  // only if that same object is also the nearest click handler under the release.
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  float now = Time::unscaledTime();
  // The time runs from the release of the last click to this press: after a click at 5.0 s, a
  // press on the same object at 5.2 s counts 2, and one at 5.4 s counts 1 again. Other pointers
  // lose their state on release, so just the mouse can count past 1.
  bool quick = press && p.press == press && now - p.data.clickTime < kDoubleClickTime;
  p.data.clickCount = quick ? p.data.clickCount + 1 : 1;
  p.press = press;
  p.eligibleForClick = press != nullptr;
  p.drag = FindHandler<IDragHandler>(hit);
  p.data.pointerPress = press;
  p.data.pointerDrag = p.drag.get();
  Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(p.data); });
}

// The dragged object hears OnBeginDrag before a different pressed object gets its OnPointerUp.
void EventSystem::BeginDrag(PointerState& p) {
  p.data.dragging = true;
  Execute<IBeginDragHandler>(p.drag.get(), [&](auto& h) { h.OnBeginDrag(p.data); });
  // Dragging something other than the pressed element (a scroll view under a button) cancels
  // the press, so letting go does not click.
  if (p.press != p.drag.get()) {
    Execute<IPointerUpHandler>(p.press.get(), [&](auto& h) { h.OnPointerUp(p.data); });
    p.eligibleForClick = false;
    p.press = nullptr;
    p.data.pointerPress = nullptr;
  }
}

void EventSystem::PointerMove(glm::vec2 screen, int pointerId) {
  // The first report only says where the pointer rests (a window opening under it).
  if (auto known = pointers_.find(pointerId); known != pointers_.end() && known->second.screen != screen)
    NotePointerUse(pointerId);
  PointerState& p = pointers_[pointerId];
  p.data.pointerId = pointerId;
  Canvas* canvas = nullptr;
  GameObject* hit = Raycast(screen, &canvas);
  if (!p.data.down) p.canvasObject = canvas ? &canvas->gameObject() : nullptr;
  Move(p, screen);
  UpdateHover(p, hit);
  if (!p.data.down || !p.drag) return;
  // The threshold is measured in window pixels from the press, so it does not vary with canvas
  // scale: 6 across and 8 down makes exactly 10 and starts the drag. The move that starts it also
  // sends the first OnDrag.
  if (!p.data.dragging && glm::length(screen - p.screenPress) >= kDragThreshold) BeginDrag(p);
  if (p.data.dragging) Execute<IDragHandler>(p.drag.get(), [&](auto& h) { h.OnDrag(p.data); });
}

void EventSystem::PointerUp(glm::vec2 screen, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.data.down) return;  // an up without a down: nothing was pressed
  PointerState& p = it->second;
  GameObject* hit = Raycast(screen);
  Move(p, screen);
  // Handlers hear up, then click, then end of drag. `dragging` and the press and drag fields of
  // the event data are cleared after that, so all three can still read them.
  Execute<IPointerUpHandler>(p.press.get(), [&](auto& h) { h.OnPointerUp(p.data); });
  // The release must resolve to the object that took the press, so sliding off a button before
  // letting go does not click. A drag on the pressed object itself still clicks if it ends there.
  if (p.eligibleForClick && p.press && FindHandler<IPointerClickHandler>(hit) == p.press.get()) {
    p.data.clickTime = Time::unscaledTime();
    lastClicked_ = p.press;
    Execute<IPointerClickHandler>(p.press.get(), [&](auto& h) { h.OnPointerClick(p.data); });
  }
  if (p.data.dragging) Execute<IEndDragHandler>(p.drag.get(), [&](auto& h) { h.OnEndDrag(p.data); });
  p.data.dragging = false;
  p.data.down = false;
  // p.press is left set, because the next PointerDown compares against it to count a double click.
  p.drag = nullptr;
  p.data.pointerDrag = nullptr;
  p.data.pointerPress = nullptr;
  // A finger that lifts is gone; the mouse stays where it is and keeps its hover.
  if (pointerId != kMousePointer) {
    // The exit event uses this pointer's data, so it must be sent before the state is erased.
    UpdateHover(p, nullptr);
    pointers_.erase(pointerId);
  } else {
    UpdateHover(p, hit);
  }
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Casts again at the last reported point, so UI that opened or closed under a resting pointer is
  // taken into account.
  return it != pointers_.end() && Raycast(it->second.screen) != nullptr;
}

void EventSystem::OnSceneUnloaded() {
  // Pointers are forgotten without sending up, exit or end-drag events.
  pointers_.clear();
  lastClicked_ = nullptr;
}

namespace {

// Where a click on `target` would land, in window pixels, before asking what lies on top there.
struct Aim {
  glm::vec2 screen;
  GameObject* handler;  // the click handler the press must reach, if any
};

std::optional<Aim> AimAt(GameObject* target, std::string* error) {
  if (!target || !target->IsAlive() || target->IsDestroyPending()) {
    if (error) *error = "missing";
    return std::nullopt;
  }
  // The path is only worked out for a message: the focus asks this of every button every frame.
  auto fail = [error, target](const char* why) -> std::optional<Aim> {
    if (error) *error = target->Path() + why;
    return std::nullopt;
  };
  if (!target->activeInHierarchy()) return fail(" is hidden");
  auto* rt = target->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas || !canvas->isActiveAndEnabled()) return fail(" is not on an active canvas");
  GameObject* handler = FindHandler<IPointerClickHandler>(target);
  // Both are checked because the target may be a label inside a button: the label can have no
  // Selectable while the button that would take the click is not interactable.
  for (GameObject* o : {target, handler})
    if (auto* s = o ? o->GetComponent<Selectable>() : nullptr; s && !s->IsInteractable())
      return fail(" is not interactable");
  glm::vec2 screen = canvas->CanvasToScreen(rt->CanvasCenter());
  glm::vec2 window = Canvas::ScreenSize();
  if (screen.x < 0 || screen.y < 0 || screen.x > window.x || screen.y > window.y)
    return fail(" is outside the window");
  return Aim{screen, handler};
}

// Whether the press at `aim` lands on `target`, given what the raycast found there.
bool Reaches(GameObject* target, const Aim& aim, GameObject* hit, std::string* error) {
  if (!hit) {
    if (error) *error = target->Path() + " takes no pointer at its centre";
    return false;
  }
  // With a click handler, any hit that resolves to it will do, such as a label drawn over its
  // button. Without one, the hit must be the target or something under it.
  bool reaches = aim.handler ? FindHandler<IPointerClickHandler>(hit) == aim.handler : IsWithin(hit, target);
  if (!reaches && error) *error = target->Path() + " is covered by " + hit->Path();
  return reaches;
}

std::optional<glm::vec2> ClickPoint(GameObject* target, std::string* error) {
  std::optional<Aim> aim = AimAt(target, error);
  if (!aim || !Reaches(target, *aim, EventSystem::Raycast(aim->screen), error)) return std::nullopt;
  return aim->screen;
}

}  // namespace

bool EventSystem::CanClick(GameObject* target, std::string* error) {
  return ClickPoint(target, error).has_value();
}

std::vector<bool> EventSystem::CanClickAll(const std::vector<GameObject*>& targets) {
  std::vector<std::optional<Aim>> aims;
  std::vector<glm::vec2> screens;
  for (GameObject* t : targets) {
    aims.push_back(AimAt(t, nullptr));
    // Targets that cannot be aimed at add no point, so `screens` can be shorter than `targets`.
    if (aims.back()) screens.push_back(aims.back()->screen);
  }
  std::vector<GameObject*> hits = RaycastAll(screens);
  std::vector<bool> out(targets.size(), false);
  // h advances only for targets that had a point. With three targets and the second hidden,
  // hits[0] belongs to the first and hits[1] to the third.
  for (std::size_t i = 0, h = 0; i < targets.size(); ++i)
    if (aims[i]) out[i] = Reaches(targets[i], *aims[i], hits[h++], nullptr);
  return out;
}

bool EventSystem::Click(GameObject* target, std::string* error) {
  auto* engine = Engine::Instance();
  auto* events = engine ? engine->GetSystem<EventSystem>() : nullptr;
  if (!events) {
    if (error) *error = "no event system";
    return false;
  }
  std::optional<glm::vec2> screen = ClickPoint(target, error);
  if (!screen) return false;
  // Down and up share one point, so the press cannot turn into a drag.
  events->PointerDown(*screen, kAutomationPointer);
  events->PointerUp(*screen, kAutomationPointer);
  return true;
}

}  // namespace cs
