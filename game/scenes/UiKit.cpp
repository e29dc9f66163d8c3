/*
 * Small factories for interface objects, each built on simpler ones: Element and FullScreen make
 * the rectangle, Fill adds an image, and Card joins the two for buttons, modal panels and bars.
 * Relayout and ThumbHigh give other placements to the CanvasFit that ScreenCanvas adds, which they
 * find through the parents, so objects must already hang under such a canvas when these are
 * called.
 */
#include "game/scenes/UiKit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/BannerClearance.h"

namespace game::ui {
using cs::GameObject;
using cs::Image;
using cs::RectTransform;
using cs::Text;

GameObject* ScreenCanvas(const std::string& name, int sortingOrder) {
  auto* object = GameObject::Create(name);
  object->AddComponent<cs::Canvas>()->sortingOrder = sortingOrder;
  object->AddComponent<RectTransform>();
  auto* fit = object->AddComponent<CanvasFit>();
  // The short side of the screen is the same length either way up, so both layouts share one
  // value.
  fit->portraitWidth = fit->phoneHeight = kPhoneSide;
  // A phone 390 points across and 844 high, as the upright layouts are made for.
  fit->portraitHeight = kPhoneSide * 844.0f / 390.0f;
  return object;
}

GameObject* Element(const std::string& name, GameObject* parent, const Place& place) {
  auto* rt = RectTransform::Create(name, parent);
  // Both anchors are the same point, so the size is fixed and does not follow the parent's.
  rt->anchorMin = rt->anchorMax = place.anchor;
  rt->pivot = place.pivot;
  rt->anchoredPosition = place.position;
  rt->sizeDelta = place.size;
  return &rt->gameObject();
}

GameObject* FullScreen(const std::string& name, GameObject* parent) {
  auto* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  return &rt->gameObject();
}

Image* Fill(GameObject* object, glm::vec4 color, float radius) {
  auto* image = object->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

GameObject* Card(const std::string& name, GameObject* parent, const Place& place, glm::vec4 color,
                 float radius) {
  GameObject* card = Element(name, parent, place);
  Fill(card, color, radius);
  return card;
}

Text* Label(const std::string& name, GameObject* parent, const Place& place, const std::string& text,
            int fontSize, glm::vec4 color, cs::TextAnchor alignment) {
  auto* label = Element(name, parent, place)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  label->bold = true;
  return label;
}

Text* Caption(const std::string& name, GameObject* parent, const std::string& text, int fontSize,
              glm::vec4 color) {
  // Stretched over the parent, so the text follows its size. No alignment is set, which leaves the
  // Text component's default.
  auto* label = FullScreen(name, parent)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = true;
  return label;
}

cs::Button* MakeButton(const std::string& name, GameObject* parent, const Place& place,
                       const std::string& caption, glm::vec4 color, std::function<void()> onClick) {
  // Corner radius and caption size follow the height: a button 80 high gets a radius of 24 and a
  // font size of 28, as 28.8 is cut to a whole number. The caption's object is named "Label", and
  // callers use that name in paths to restyle it.
  GameObject* object = Card(name, parent, place, color, place.size.y * 0.3f);
  auto* button = object->AddComponent<cs::Button>();
  button->onClick.AddListener(std::move(onClick));
  Caption("Label", object, caption, static_cast<int>(place.size.y * 0.36f));
  return button;
}

cs::Button* MainButton(cs::Button* button) {
  cs::FocusHint::MarkMain(&button->gameObject());
  return button;
}

cs::Button* BackButton(cs::Button* button) {
  cs::FocusHint::MarkBack(&button->gameObject());
  return button;
}

cs::Button* OnlyButton(cs::Button* button) {
  // Marks one button as both main and back, for a screen where a single button serves for either.
  return MainButton(BackButton(button));
}

void Relayout(GameObject* root, CanvasFit::Layout layout, Placements places) {
  auto* fit = root->GetComponentInParent<CanvasFit>();
  if (!fit) return;
  // An empty path stands for the root itself, and a path that finds nothing is skipped without
  // notice. Paths must not be null, since the first character is read.
  for (const auto& [path, place] : places)
    if (GameObject* o = *path ? root->FindPath(path) : root)
      fit->Place(layout, o->GetComponent<RectTransform>(), place);
}

void ThumbHigh(GameObject* root, const char* path, float height) {
  GameObject* o = root->FindPath(path);
  auto* fit = root->GetComponentInParent<CanvasFit>();
  if (!o || !fit) return;
  auto* rt = o->GetComponent<RectTransform>();
  // Only the height can change, and only upwards: with a height of 84 asked for, 56 becomes 84
  // while 100 stays. The rest is read from the rectangle as it is now, so set its normal placement
  // first.
  const CanvasFit::Placement place{
      rt->anchorMin, rt->pivot, rt->anchoredPosition, {rt->sizeDelta.x, std::max(rt->sizeDelta.y, height)}};
  fit->Place(CanvasFit::Layout::Phone, rt, place);
  fit->Place(CanvasFit::Layout::Portrait, rt, place);
}

// Returns the dimmed full-screen panel, hidden, and hands back the card through the last argument,
// which must not be null. Content belongs on the card.
GameObject* ModalPanel(const std::string& name, GameObject* parent, glm::vec2 cardSize, GameObject** card) {
  GameObject* panel = FullScreen(name, parent);
  Fill(panel, kDim, 0.0f);
  *card = Card("Card", panel, {kCenter, kCenter, {0.0f, 0.0f}, cardSize}, kCard, 28.0f);
  // Menus show under a banner: the card moves clear of it, shrinking where the room is short.
  (*card)->AddComponent<BannerClearance>()->fits = true;
  panel->SetActive(false);
  return panel;
}

Image* Bar(const std::string& name, GameObject* parent, const Place& place, const std::string& fillName,
           glm::vec4 fillColor) {
  // A radius of half the height rounds the ends fully, on the track and the fill alike.
  GameObject* track = Card(name, parent, place, kTrack, place.size.y * 0.5f);
  Image* fill = Fill(FullScreen(fillName, track), fillColor, place.size.y * 0.5f);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(0.0f);
  // The fill is returned, not the track, so callers can set the amount directly; it starts empty.
  return fill;
}

}  // namespace game::ui
