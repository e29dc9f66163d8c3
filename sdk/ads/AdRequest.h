#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace cs::ads {

// What goes with a load. Test devices get test ads whatever the unit id.
struct AdRequest {
  std::vector<std::string> testDevices;

  AdRequest& AddTestDevice(std::string deviceId) {
    testDevices.push_back(std::move(deviceId));
    return *this;
  }
};

struct AdSize {
  int width;
  int height;
};
inline constexpr AdSize kBannerSize{320, 50};
inline constexpr AdSize kMediumRectangleSize{300, 250};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Where a position sits on the screen, and which point of the ad sits there: fractions of the
// width and height from the lower-left corner.
inline glm::vec2 AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {0.5f, 1.0f};
    case AdPosition::Bottom:
      return {0.5f, 0.0f};
    case AdPosition::TopLeft:
      return {0.0f, 1.0f};
    case AdPosition::TopRight:
      return {1.0f, 1.0f};
    case AdPosition::BottomLeft:
      return {0.0f, 0.0f};
    case AdPosition::BottomRight:
      return {1.0f, 0.0f};
    case AdPosition::Center:
      break;
  }
  return {0.5f, 0.5f};
}

// What the network says a rewarded video paid; the game may ignore it and pay its own.
struct Reward {
  std::string type;
  double amount = 0;
};

}  // namespace cs::ads
