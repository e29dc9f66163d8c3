#pragma once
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

// What the network says a rewarded video paid; the game may ignore it and pay its own.
struct Reward {
  std::string type;
  double amount = 0;
};

}  // namespace cs::ads
