#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/crosspromo/CrossPromoSettings.h"

namespace cs {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace cs

namespace game {

class PagerLoader;

// Turns the scroll view on its object into a pager of whole pages: a quick flick moves one page,
// a slower drag settles on the nearest, the pages move on by themselves every 3.5 s (wrapping to
// the first), a row of dots marks the page, and the button opens the shown game's store link.
class MoreGamesPager : public cs::Component,
                       public cs::IBeginDragHandler,
                       public cs::IDragHandler,
                       public cs::IEndDragHandler {
 public:
  static constexpr float kAutoAdvanceSeconds = 3.5f;

  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;
  int fastSwipeThresholdDistance = 100;
  float decelerationRate = 10.0f;
  cs::GameObject* prevButton = nullptr;
  cs::GameObject* nextButton = nullptr;
  Picture unselectedPage, selectedPage;
  cs::GameObject* pageSelectionIcons = nullptr;
  cs::GameObject* MoreGamePager = nullptr;
  PagerLoader* ref_pageLoader = nullptr;

  float pageChangerTime = 0.0f;

  void Start() override;
  void Update() override;
  void OnBeginDrag(cs::PointerEventData& e) override;
  void OnDrag(cs::PointerEventData& e) override;
  void OnEndDrag(cs::PointerEventData& e) override;

  void ChangePager();
  void OpenURl();
  void Disable();
  void LerpToPage(int page);

  int currentPage() const { return _currentPage; }
  int pageCount() const { return _pageCount; }
  bool gliding() const { return _lerp; }
  const std::vector<glm::vec2>& pagePositions() const { return _pagePositions; }

 private:
  glm::ivec2 ViewSize() const;
  // Lays the pages side by side at the view's size, as the pager was built or last turned to.
  void PlacePages();
  void SetPage(int page);
  int NearestPage() const;
  void SetPageSelection(int page);
  PagerLoader* FindLoader();

  cs::ScrollRect* _scrollRectComponent = nullptr;
  cs::RectTransform* _scrollRectRect = nullptr;
  cs::RectTransform* _container = nullptr;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  glm::vec2 _lerpTo{0.0f};
  std::vector<glm::vec2> _pagePositions;
  std::vector<cs::Ref<cs::RectTransform>> _pages;
  glm::ivec2 _placedFor{0};
  bool _dragging = false;
  double _timeStamp = 0.0;
  glm::vec2 _startPosition{0.0f};
  int _fastSwipeThresholdMaxLimit = 0;
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = -1;
  std::vector<cs::Image*> _pageSelectionImages;
};

}  // namespace game
