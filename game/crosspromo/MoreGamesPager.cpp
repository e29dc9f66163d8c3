/*
 * Moves a scroll view's content between stored resting positions, one for each page. Start
 * collects the visible pages, PlacePages works out their positions, and from then on a page is
 * just an index into them. SetPage jumps there, while LerpToPage only records the target and
 * leaves Update to glide towards it. Buttons, timer and drag end all go through LerpToPage, so
 * _currentPage already names the destination while the content is still moving. Without a usable
 * scroll view _container stays null, and Update, OnDrag and OnEndDrag do nothing.
 */
#include "game/crosspromo/MoreGamesPager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/crosspromo/PagerLoader.h"

using namespace cs;

namespace game {

namespace {
float SquaredDistance(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = a - b;
  return glm::dot(d, d);
}
}  // namespace

PagerLoader* MoreGamesPager::FindLoader() {
  if (!ref_pageLoader) ref_pageLoader = Engine::Current().FindObjectOfType<PagerLoader>(true);
  return ref_pageLoader;
}

void MoreGamesPager::Start() {
  _scrollRectComponent = GetComponent<ScrollRect>();
  _scrollRectRect = GetComponent<RectTransform>();
  if (!_scrollRectComponent || !_scrollRectRect || !_scrollRectComponent->content) {
    Log::Error("MoreGamesPager: needs a scroll view with content on " + gameObject().Path());
    return;
  }
  _container = _scrollRectComponent->content.get();
  // Hidden pages are not pages: the loader hides those it has no game for.
  std::vector<RectTransform*> pages;
  for (auto& child : _container->gameObject().children())
    if (child->activeSelf())
      if (auto* rt = child->GetComponent<RectTransform>()) pages.push_back(rt);
  _pageCount = int(pages.size());
  FindLoader();

  if (_scrollRectComponent->horizontal && !_scrollRectComponent->vertical) {
    _horizontal = true;
  } else if (!_scrollRectComponent->horizontal && _scrollRectComponent->vertical) {
    _horizontal = false;
  } else {
    Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  }

  // PlacePages indexes _pages and SetPage reads the positions it fills, so these steps must keep
  // this order.
  _pages.assign(pages.begin(), pages.end());
  PlacePages();
  SetPage(startingPage);

  if (unselectedPage && selectedPage) {
    _showPageSelection = true;
    // Like the pages, the dots the loader has hidden are not counted.
    std::vector<GameObject*> icons;
    if (pageSelectionIcons)
      for (auto& child : pageSelectionIcons->children())
        if (child->activeSelf()) icons.push_back(child.get());
    if (!pageSelectionIcons || int(icons.size()) != _pageCount) {
      _showPageSelection = false;
      Log::Warning("Different count of pages and selection icons - will not show page selection");
    } else {
      for (std::size_t i = 0; i < icons.size(); ++i) {
        auto* image = icons[i]->GetComponent<Image>();
        if (!image)
          Log::Warning("Page selection icon at position " + std::to_string(i) +
                       " is missing Image component");
        // A missing image is kept as null so that later dots still line up with their pages;
        // SetPageSelection passes over nulls.
        _pageSelectionImages.push_back(image);
      }
    }
  }
  if (_showPageSelection) SetPageSelection(startingPage);

  if (nextButton)
    if (auto* b = nextButton->GetComponent<Button>())
      b->onClick.AddListener([this] { LerpToPage(_currentPage + 1); });
  if (prevButton)
    if (auto* b = prevButton->GetComponent<Button>())
      b->onClick.AddListener([this] { LerpToPage(_currentPage - 1); });
}

glm::ivec2 MoreGamesPager::ViewSize() const {
  // Whole units throughout: sizes cut to integers, each halving dropping the fraction.
  return {int(_scrollRectRect->rect().width), int(_scrollRectRect->rect().height)};
}

// Each stored position is the negative of the page's place, since the content moves the opposite
// way to bring a page into view. Three pages in a view 800 wide make the content 2400 wide, sit at
// -800, 0 and 800, and get the positions 800, 0 and -800.
void MoreGamesPager::PlacePages() {
  _placedFor = ViewSize();
  const int width = _placedFor.x, height = _placedFor.y;
  _pagePositions.clear();
  if (_horizontal) {
    _container->sizeDelta = {float(_pageCount * width), 0.0f};
    _fastSwipeThresholdMaxLimit = width;
  } else {
    _container->sizeDelta = {0.0f, float(_pageCount * height)};
    _fastSwipeThresholdMaxLimit = height;
  }
  for (int i = 0; i < _pageCount; ++i) {
    glm::vec2 placed = _horizontal
                           ? glm::vec2(float(width / 2 - (_pageCount * width) / 2 + i * width), 0.0f)
                           : glm::vec2(0.0f, float((_pageCount * height) / 2 - height / 2 - i * height));
    if (auto* page = _pages[i].get()) page->anchoredPosition = placed;
    _pagePositions.push_back(-placed);
  }
}

void MoreGamesPager::SetPage(int page) {
  // With no pages the clamp below would get an upper bound of -1, under its lower one, which
  // std::clamp does not allow.
  if (_pageCount == 0) return;
  page = std::clamp(page, 0, _pageCount - 1);
  _container->anchoredPosition = _pagePositions[page];
  _currentPage = page;
}

void MoreGamesPager::LerpToPage(int page) {
  if (_pageCount == 0) return;
  page = std::clamp(page, 0, _pageCount - 1);
  _lerpTo = _pagePositions[page];
  _lerp = true;
  _currentPage = page;
}

// The previous index starts at -1, so the first call has no old dot to clear; mark ignores indexes
// outside the list.
void MoreGamesPager::SetPageSelection(int page) {
  if (!_showPageSelection || page == _previousPageSelectionIndex) return;
  auto mark = [this](int index, const Picture& picture) {
    if (index < 0 || index >= int(_pageSelectionImages.size())) return;
    if (Image* image = _pageSelectionImages[index]) {
      image->sprite = picture;
      image->SetNativeSize();
    }
  };
  mark(_previousPageSelectionIndex, unselectedPage);
  mark(page, selectedPage);
  _previousPageSelectionIndex = page;
}

int MoreGamesPager::NearestPage() const {
  int nearest = 0;
  float best = 0.0f;
  for (int i = 0; i < _pageCount; ++i) {
    float d = SquaredDistance(_pagePositions[i], _container->anchoredPosition);
    if (i == 0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

void MoreGamesPager::Update() {
  if (!_container) return;
  // A phone turned gives the view another size: the pages follow it, still on the page shown.
  if (ViewSize() != _placedFor) {
    PlacePages();
    // A glide under way aims at a position worked out for the former size, so it is dropped and
    // the page set directly.
    _lerp = false;
    _scrollRectComponent->StopMovement();
    SetPage(_currentPage);
  }
  float dt = float(Engine::Current().clock().deltaTime);
  if (_lerp) {
    // Covers a share of the remaining way each frame: at the default rate a 0.02 s frame takes a
    // fifth of it, and the cap keeps a frame longer than 0.1 s from overshooting.
    float t = std::min(decelerationRate * dt, 1.0f);
    _container->anchoredPosition += (_lerpTo - _container->anchoredPosition) * t;
    // Moving by shares only creeps up on the target, so within half a unit (0.25 squared) it snaps
    // there. Clearing the timer then gives the page its full time on show.
    if (SquaredDistance(_container->anchoredPosition, _lerpTo) < 0.25f) {
      _container->anchoredPosition = _lerpTo;
      _lerp = false;
      _scrollRectComponent->StopMovement();
      pageChangerTime = 0.0f;
    }
    if (_showPageSelection) SetPageSelection(NearestPage());
  }
  if (pageChangerTime > kAutoAdvanceSeconds) {
    ChangePager();
    pageChangerTime = 0.0f;
  }
  pageChangerTime += dt;
}

void MoreGamesPager::ChangePager() {
  if (_currentPage < _pageCount - 1) {
    LerpToPage(_currentPage + 1);
  } else {
    _currentPage = 0;
    LerpToPage(0);
  }
}

// Taking hold of the content ends a glide; clearing _dragging makes the first OnDrag record where
// and when the drag began.
void MoreGamesPager::OnBeginDrag(PointerEventData&) {
  _lerp = false;
  _dragging = false;
}

void MoreGamesPager::OnDrag(PointerEventData&) {
  if (!_container) return;
  if (!_dragging) {
    _dragging = true;
    _timeStamp = Engine::Current().clock().unscaledTime;
    _startPosition = _container->anchoredPosition;
  } else if (_showPageSelection) {
    SetPageSelection(NearestPage());
  }
}

void MoreGamesPager::OnEndDrag(PointerEventData&) {
  if (!_container) return;
  glm::vec2 now = _container->anchoredPosition;
  // Positive means towards the next page: content moving left, or up in a vertical pager. From x =
  // 0 to -150 in 0.2 s gives 150, a flick under the default limits in a view wider than that; a
  // drag as long as the view settles on the nearest page.
  float moved = _horizontal ? _startPosition.x - now.x : now.y - _startPosition.y;
  double elapsed = Engine::Current().clock().unscaledTime - _timeStamp;
  float distance = std::abs(moved);
  if (_dragging && elapsed < fastSwipeThresholdTime && distance > float(fastSwipeThresholdDistance) &&
      distance < float(_fastSwipeThresholdMaxLimit))
    LerpToPage(moved > 0 ? _currentPage + 1 : _currentPage - 1);
  else
    LerpToPage(NearestPage());
  _dragging = false;
}

void MoreGamesPager::OpenURl() {
  PagerLoader* loader = FindLoader();
  if (!loader) {
    Log::Error("Null Reference");
    return;
  }
  // The page number is also the index into the loader's picks, so a page beyond them has no link
  // to open.
  if (_currentPage < 0 || _currentPage >= loader->Picked()) return;
  Application::OpenURL(loader->SelectedOpenURL[_currentPage]);
}

void MoreGamesPager::Disable() {
  if (MoreGamePager) MoreGamePager->SetActive(false);
}

}  // namespace game
