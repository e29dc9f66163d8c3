#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "game/gameplay_ui/CanvasFit.h"

namespace cs {
class Button;
class GameObject;
class Image;
}  // namespace cs

// The building blocks of the game's screens, shared by the scene builders so every screen has
// the same look: deep blue glass cards, taxi yellow for what matters, white text.
namespace game::ui {

inline constexpr glm::vec4 kCard{0.07f, 0.09f, 0.16f, 0.92f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr glm::vec4 kTrack{1.0f, 1.0f, 1.0f, 0.16f};
inline constexpr glm::vec4 kYellow{1.0f, 0.78f, 0.1f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kSoft{0.72f, 0.78f, 0.9f, 1.0f};
inline constexpr glm::vec4 kGreen{0.18f, 0.74f, 0.36f, 1.0f};
inline constexpr glm::vec4 kBlue{0.2f, 0.5f, 0.92f, 1.0f};
inline constexpr glm::vec4 kGrey{0.36f, 0.4f, 0.5f, 1.0f};
inline constexpr glm::vec4 kPurple{0.58f, 0.33f, 0.9f, 1.0f};
inline constexpr glm::vec4 kRed{0.88f, 0.24f, 0.24f, 1.0f};

// Where an element sits in its parent: an anchor point, the element's pivot, an offset and a size.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopCenter{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomCenter{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};

// A phone's short side in screen units: the desktop's words and buttons, a quarter larger than a
// 1280 x 720 layout would draw them on a phone, are large enough for eyes and thumbs there.
inline constexpr float kPhoneSide = 520.0f;

// Where a phone's layouts begin under the banner along the top edge (a test banner's 50 units of
// 720 of the window's height, and a margin): on its side, and upright on a phone 390 by 844 or
// shorter, whose canvas is then 1125 units high.
inline constexpr float kPhoneBanner = 46.0f;
inline constexpr float kUprightBanner = 92.0f;

// A canvas at the reference size that keeps the whole layout on screen; on a phone, upright or on
// its side, kPhoneSide units across its short side.
cs::GameObject* ScreenCanvas(const std::string& name, int sortingOrder = 0);
cs::GameObject* Element(const std::string& name, cs::GameObject* parent, const Place& place);
cs::GameObject* FullScreen(const std::string& name, cs::GameObject* parent);
cs::Image* Fill(cs::GameObject* object, glm::vec4 color, float radius);
cs::GameObject* Card(const std::string& name, cs::GameObject* parent, const Place& place, glm::vec4 color,
                     float radius);
cs::Text* Label(const std::string& name, cs::GameObject* parent, const Place& place, const std::string& text,
                int fontSize, glm::vec4 color, cs::TextAnchor alignment = cs::TextAnchor::MiddleCenter);
// A label filling its parent, for captions on buttons and values on cards.
cs::Text* Caption(const std::string& name, cs::GameObject* parent, const std::string& text, int fontSize,
                  glm::vec4 color = kWhite);
// A rounded button with a caption child named "Label".
cs::Button* MakeButton(const std::string& name, cs::GameObject* parent, const Place& place,
                       const std::string& caption, glm::vec4 color, std::function<void()> onClick);
// Focus hints for keys and pads: the button the focus starts on, the one Esc / B presses, and
// a popup's one way out, which is both.
cs::Button* MainButton(cs::Button* button);
cs::Button* BackButton(cs::Button* button);
cs::Button* OnlyButton(cs::Button* button);
// Where elements under `root`, named by their paths ("" for the root itself), go in another of
// their canvas's layouts.
using Placements = std::initializer_list<std::pair<const char*, CanvasFit::Placement>>;
void Relayout(cs::GameObject* root, CanvasFit::Layout layout, Placements places);

// For Relayout: a caption that fills its parent (as Caption makes it), at another size.
inline CanvasFit::Placement CaptionSize(int fontSize) {
  return {kBottomLeft, kCenter, {0.0f, 0.0f}, {0.0f, 0.0f}, fontSize};
}

// On a phone either way, the button at `path` under `root` is at least `height` units high where it
// is (the race canvas's 84 units are 44 points on a phone 390 points across).
void ThumbHigh(cs::GameObject* root, const char* path, float height = 84.0f);

// A dimmed full-screen layer that takes every press, hidden, with a centred card on it.
cs::GameObject* ModalPanel(const std::string& name, cs::GameObject* parent, glm::vec2 cardSize,
                           cs::GameObject** card);
// A horizontal bar: a rounded track with a filled image named `fillName` inside it.
cs::Image* Bar(const std::string& name, cs::GameObject* parent, const Place& place,
               const std::string& fillName, glm::vec4 fillColor);

}  // namespace game::ui
