/*
 * Checks the yes/no dialogs that the ads manager opens: which stored keys an answer writes, which
 * buttons and texts appear, and when a dialog closes unasked. A test asks the manager for a
 * dialog, fetches it with Open, answers through a simulated click in Press, then compares the
 * stored preferences. Open and Press both step the engine, so creation and closing have taken
 * effect before the next check.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/DialogBox.h"
#include "tests/game/ads/AdsFixture.h"

using namespace cs;
using namespace game;
using game::test::AdsFixture;

namespace {

class DialogBoxTest : public AdsFixture {
 protected:
  DialogBoxTest() {
    ads = StartManager();
    // The opener is set through a static call and its lambda captures this fixture, so the
    // destructor must reset it; otherwise it would point at a destroyed object.
    Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  ~DialogBoxTest() override { Application::SetUrlOpener(nullptr); }
  DialogBox* Open() {
    engine.Step();
    auto* d = canvas->GetComponentInChildren<DialogBox>();
    // A dialog that is already marked for destruction may still be found in the tree, so it counts
    // as closed.
    return d && !d->gameObject().IsDestroyPending() ? d : nullptr;
  }
  void Press(DialogBox* d, bool yes) {
    std::string error;
    ASSERT_TRUE(EventSystem::Click(&(yes ? d->positiveButton : d->negativeButton)->gameObject(), &error))
        << error;
    engine.Step();
  }
  // Keys that were never written are left out, so comparing the whole map also proves that nothing
  // extra was stored.
  std::map<std::string, std::string> Stored() {
    std::map<std::string, std::string> out;
    for (const char* k :
         {"ConsentReceived", "UserConsent", "IPPermission", "PermissionGranted", "RateUsClicked"})
      if (PlayerPrefs::HasKey(k)) out[k] = PlayerPrefs::GetString(k);
    return out;
  }
  AdsManager* ads = nullptr;
  // Grows across all cases of a test, because nothing empties it between them.
  std::vector<std::string> opened;
};

TEST_F(DialogBoxTest, AnswersAreStoredByDialogName) {
  using Keys = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    void (*show)(AdsManager&);
    bool yes;
    Keys stored;
  };
  std::vector<Case> cases = {
      {"age: yes (under 16) refuses consent",
       [](AdsManager& a) { a.AskConsent(); },
       true,
       {{"UserConsent", "False"}, {"ConsentReceived", "true"}}},
      {"age: no stores nothing", [](AdsManager& a) { a.AskConsent(); }, false, {}},
      {"address: no",
       [](AdsManager& a) { a.ShowIPPermissionPopUp(); },
       false,
       {{"IPPermission", "false"}, {"PermissionGranted", "true"}}},
      {"address: yes",
       [](AdsManager& a) { a.ShowIPPermissionPopUp(); },
       true,
       {{"IPPermission", "true"}, {"PermissionGranted", "true"}}},
      {"rate us: no", [](AdsManager& a) { a.ShowRateUsPopUp(); }, false, {}},
      {"rate us: yes", [](AdsManager& a) { a.ShowRateUsPopUp(); }, true, {{"RateUsClicked", "true"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier answers must go, since a stored "true" for the address or rating question stops that
    // dialog from opening again.
    PlayerPrefs::DeleteAll();
    c.show(*ads);
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Press(dialog, c.yes);
    EXPECT_EQ(Open(), nullptr);  // every press closes
    EXPECT_EQ(Stored(), c.stored);
  }
  // One address after all six cases means that just the rating Yes opened a page.
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/store/apps/details?id=io.curbside.parking"});
}

TEST_F(DialogBoxTest, FixedTextsAndCentredLayoutWithoutPicture) {
  ads->ShowIPPermissionPopUp();
  auto* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject().name(), "IPPermission");
  EXPECT_EQ(d->headingText->text, "User Permissions..!");
  EXPECT_EQ(d->instructionText->text,
            "We are collecting your ip address for analytics purpose, Do you want us to allow this?");
  auto x = [](Component* c) { return c->GetComponent<RectTransform>()->anchoredPosition.x; };
  EXPECT_EQ(x(d->positiveButton.get()), 150);
  EXPECT_EQ(x(d->negativeButton.get()), -150);
  EXPECT_EQ(x(d->headingText.get()), 0);
  EXPECT_EQ(d->negativeButton->gameObject().GetComponentInChildren<Text>()->text, "No");
  EXPECT_FALSE(d->displayImage->gameObject().activeSelf());
  EXPECT_FALSE(d->bottomLineText->gameObject().activeSelf());
}

TEST_F(DialogBoxTest, AnsweredDialogsAreNotAskedAgain) {
  PlayerPrefs::SetString("IPPermission", "true");
  PlayerPrefs::SetString("RateUsClicked", "true");
  ads->ShowIPPermissionPopUp();
  ads->ShowRateUsPopUp();
  // One check covers both requests: either dialog opening would make Open return it.
  EXPECT_EQ(Open(), nullptr);
  PlayerPrefs::SetString("IPPermission", "false");  // refused before: asked again
  ads->ShowIPPermissionPopUp();
  EXPECT_NE(Open(), nullptr);
}

TEST_F(DialogBoxTest, ShowPopUpPicksTheFormFromItsTexts) {
  struct Case {
    const char* name;
    std::string no, instruction;
    bool noShown, bodyShown;
    // A lone Yes sits at 0; beside a visible No it moves to 150.
    float yesX;
  };
  for (const Case& c : {Case{"empty No with body: one centred Yes", "", "Body", false, true, 0},
                        Case{"no body: one Yes, no body", "No", "", false, false, 0},
                        Case{"both: two buttons", "No", "Body", true, true, 150}}) {
    SCOPED_TRACE(c.name);
    ads->ShowPopUp("Consent", "Heading", "OK", c.no, c.instruction, nullptr);
    auto* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->negativeButton->gameObject().activeSelf(), c.noShown);
    EXPECT_EQ(d->instructionText->gameObject().activeSelf(), c.bodyShown);
    EXPECT_EQ(d->positiveButton->GetComponent<RectTransform>()->anchoredPosition.x, c.yesX);
    EXPECT_EQ(d->positiveButton->gameObject().GetComponentInChildren<Text>()->text, "OK");
    Press(d, true);  // a "Consent" Yes records consent given
    EXPECT_EQ(PlayerPrefs::GetString("UserConsent"), "True");
  }
}

TEST_F(DialogBoxTest, AutoDestroyClosesUnansweredAfterTwoSeconds) {
  // Replaces the function the manager builds dialogs with, so that autoDestroy is set before the
  // manager gets the object back.
  ads->DialogBox = [](GameObject* parent) {
    GameObject* o = BuildDialogBox(parent);
    o->GetComponent<DialogBox>()->autoDestroy = true;
    return o;
  };
  ads->AskConsent();
  engine.RunFor(1.9);
  EXPECT_NE(Open(), nullptr);
  // The two runs add up to 2.1 seconds, just past the limit, while the check above falls just
  // short of it.
  engine.RunFor(0.2);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
