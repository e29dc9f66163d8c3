/*
 * Builds in code the object trees the ads service needs: the waiting overlay, the two-button
 * dialog and the persistent manager object. Both screens get their texts from one label helper,
 * which the button helper uses too. The manager receives the two screen builders as templates, so
 * neither screen exists until its builder is run with a parent.
 */
#include "game/ads/AdsPrefabs.h"

#include "engine/ui/Button.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DialogBox.h"
#include "game/ads/LoadXML.h"
#include "game/common/BannerClearance.h"

using namespace cs;

namespace game {

namespace {

// The text stays empty here, and the caller fills or restyles it through the returned pointer. The
// near-black colour suits the pale dialog panel; buttons and the dark card replace it with white.
Text* AddLabel(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size,
               int fontSize) {
  auto* rt = RectTransform::Create(name, parent);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  auto* text = rt->gameObject().AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = {0.1f, 0.1f, 0.12f, 1.0f};
  return text;
}

// The image and the button share one object, and the label is a child of it named Text. Only the
// button is returned, so the label, still empty, is reached as its child.
Button* AddButton(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec4 color) {
  auto* rt = RectTransform::Create(name, parent);
  rt->anchoredPosition = position;
  rt->sizeDelta = {220.0f, 72.0f};
  rt->gameObject().AddComponent<Image>()->color = color;
  auto* label = AddLabel("Text", &rt->gameObject(), {0.0f, 0.0f}, {220.0f, 72.0f}, 30);
  label->bold = true;
  label->color = glm::vec4(1.0f);
  return rt->gameObject().AddComponent<Button>();
}

}  // namespace

GameObject* BuildAdLoader(GameObject* parent) {
  auto* rt = RectTransform::Create("AdLoader", parent);
  rt->Stretch();
  // A light veil and a small card in the top right corner, clear of the level-clear panel, whose
  // stars and buttons are revealed under it and must still read.
  rt->gameObject().AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.3f};
  auto* card = RectTransform::Create("Card", &rt->gameObject());
  // Both anchors at (1, 1) tie the card to the overlay's top right corner, so the negative offset
  // leads left and down from there whatever the screen size.
  card->anchorMin = card->anchorMax = {1.0f, 1.0f};
  card->anchoredPosition = {-170.0f, -50.0f};
  card->sizeDelta = {300.0f, 64.0f};
  auto* cardImage = card->gameObject().AddComponent<Image>();
  cardImage->color = {0.08f, 0.09f, 0.12f, 0.9f};
  cardImage->cornerRadius = 18.0f;
  card->gameObject().AddComponent<BannerClearance>();  // a phone's banner reaches this corner
  auto* text = AddLabel("Text", &card->gameObject(), {0.0f, 0.0f}, {280.0f, 56.0f}, 28);
  text->text = "Loading Ad...";
  text->color = glm::vec4(1.0f);
  return &rt->gameObject();
}

GameObject* BuildDialogBox(GameObject* parent) {
  auto* root = RectTransform::Create("DialogBox", parent);
  root->Stretch();
  root->gameObject().AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};  // blocks the screen under it
  auto* panel = RectTransform::Create("Panel", &root->gameObject());
  panel->sizeDelta = {760.0f, 440.0f};
  auto* panelImage = panel->gameObject().AddComponent<Image>();
  panelImage->color = {0.97f, 0.96f, 0.92f, 1.0f};
  panelImage->cornerRadius = 24.0f;
  GameObject* p = &panel->gameObject();

  auto* dialog = root->gameObject().AddComponent<DialogBox>();
  dialog->headingText = AddLabel("Heading", p, {120.0f, 150.0f}, {480.0f, 70.0f}, 40);
  dialog->headingText->bold = true;
  dialog->instructionText = AddLabel("Instruction", p, {120.0f, 30.0f}, {480.0f, 150.0f}, 28);
  auto* picture = RectTransform::Create("Image", p);
  picture->anchoredPosition = {-250.0f, 90.0f};
  picture->sizeDelta = {180.0f, 180.0f};
  dialog->displayImage = picture->gameObject().AddComponent<Image>();
  // The buttons stand at x 250 and 20, which is 230 apart; each is 220 wide, so 10 units stay free
  // between them.
  dialog->positiveButton = AddButton("Yes", p, {250.0f, -140.0f}, {0.2f, 0.6f, 0.3f, 1.0f});
  dialog->negativeButton = AddButton("No", p, {20.0f, -140.0f}, {0.7f, 0.25f, 0.2f, 1.0f});
  FocusHint::MarkMain(&dialog->positiveButton->gameObject());
  FocusHint::MarkBack(&dialog->negativeButton->gameObject());
  dialog->bottomLineText = AddLabel("BottomLine", p, {0.0f, -200.0f}, {700.0f, 36.0f}, 20);
  return &root->gameObject();
}

AdsManager* BuildAdsManager(const AdsSettings& settings) {
  auto* object = GameObject::Create("AdsManager");
  auto* ads = object->AddComponent<AdsManager>(settings);  // settings in place before Awake reads them
  ads->AdLoader = BuildAdLoader;
  ads->DialogBox = BuildDialogBox;
  // The loader's Start begins the download, which looks at url first, so the address has to be set
  // before Start runs.
  auto* loader = object->AddComponent<LoadXML>();
  loader->url = settings.adsDataUrl;
  return ads;
}

}  // namespace game
