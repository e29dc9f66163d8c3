/*
 * Checks how control bindings travel between the preference store and the input system. Save
 * writes each cell as a named preference and hands the bindings to the input system, Load rebuilds
 * them from the store, and Reset drops the stored values. The later tests write preferences
 * directly, as a damaged or hand-edited store would hold them, and check which cells Load turns
 * back to their defaults and what it logs. The static PlayerPrefs calls need a live store, which
 * the fixture supplies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/settings/ControlBindings.h"
#include "tests/support/TempDir.h"

using cs::Bindings;
using cs::Control;
using cs::Key;
using cs::PadButton;
using cs::PlayerPrefs;
using game::ControlBindings;

namespace {

// The members depend on their order: the directory must exist before the store gets a path in it,
// and the engine before the two systems are added to it. Destruction runs in reverse, so the
// directory goes last.
class ControlBindingsTest : public ::testing::Test {
 protected:
  cs::test::TempDir dir{"curbside-bindings"};
  cs::Engine engine;
  cs::PrefsStore& store = engine.AddSystem<cs::PrefsStore>(dir.path() / "prefs.json");
  cs::InputSystem& input = engine.AddSystem<cs::InputSystem>();
};

TEST_F(ControlBindingsTest, SavedBindingsComeBackAfterARestartAndResetForgetsThem) {
  Bindings b = Bindings::Defaults();
  b.SetKey(Control::Accelerate, 0, Key::I);
  b.SetKey(Control::Handbrake, 1, Key::LeftShift);
  // An emptied cell is a choice of its own. It is stored as "none", because a missing preference
  // would read as the default key again.
  b.SetKey(Control::Pause, 0, std::nullopt);
  b.SetPad(Control::Camera, PadButton::RightShoulder);
  ControlBindings::Save(b);
  EXPECT_EQ(input.bindings(), b) << "the input system follows at once";
  ASSERT_TRUE(store.Save());
  {
    // The block ends this second store before Reset runs below.
    cs::PrefsStore reopened(dir.path() / "prefs.json");  // the next run's store
    EXPECT_EQ(PlayerPrefs::GetString("BindKey1_accelerate"), "I");
    EXPECT_EQ(PlayerPrefs::GetString("BindKey1_pause"), "none");
    EXPECT_EQ(ControlBindings::Load(), b);
  }
  ControlBindings::Reset();
  EXPECT_EQ(input.bindings(), Bindings::Defaults());
  EXPECT_FALSE(PlayerPrefs::HasKey("BindKey1_accelerate"));
  EXPECT_EQ(ControlBindings::Load(), Bindings::Defaults());
}

TEST_F(ControlBindingsTest, ADamagedValueFallsBackToItsDefaultWithOneLogLine) {
  struct Case {
    const char* pref;
    std::function<void()> store;
    std::function<bool(const Bindings&)> defaulted;
  };
  // The first and third cases store a number where a name belongs; the other two store a string
  // that names no key or button. The four cells cover both key slots and the pad.
  const Case cases[] = {
      {"BindKey1_brake", [] { PlayerPrefs::SetInt("BindKey1_brake", 22); },
       [](const Bindings& b) { return b.key(Control::Brake, 0) == Key::S; }},
      {"BindKey2_left", [] { PlayerPrefs::SetString("BindKey2_left", "Hyper"); },
       [](const Bindings& b) { return b.key(Control::Left, 1) == Key::Left; }},
      {"BindPad_camera", [] { PlayerPrefs::SetFloat("BindPad_camera", 3.0f); },
       [](const Bindings& b) { return b.pad(Control::Camera) == PadButton::Y; }},
      {"BindPad_restart", [] { PlayerPrefs::SetString("BindPad_restart", "z"); },
       [](const Bindings& b) { return b.pad(Control::Restart) == PadButton::Back; }},
  };
  for (const Case& c : cases) {
    // Clears the previous case's damage, which would otherwise log a second line and break the
    // counts below.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("BindKey1_accelerate", "I");  // a sound neighbour stays as stored
    c.store();
    // Capturing starts after the store is written and just before Load, so the counts cover what
    // loading logs.
    cs::LogCapture log;
    Bindings loaded = ControlBindings::Load();
    EXPECT_TRUE(c.defaulted(loaded)) << c.pref;
    EXPECT_EQ(loaded.key(Control::Accelerate, 0), Key::I) << c.pref;
    auto naming = std::count_if(log.Lines().begin(), log.Lines().end(),
                                [&](const std::string& l) { return l.find(c.pref) != std::string::npos; });
    EXPECT_EQ(naming, 1) << c.pref;
    // Together with the count above, this shows that the single line is the one naming the damaged
    // preference, and that the sound neighbour caused none.
    EXPECT_EQ(log.Lines().size(), 1u) << c.pref;
  }
}

// Esc and the pad's B take the player back in every menu and Esc pauses a race, so bound to
// accelerate they would never accelerate: such a cell reads as its default, with one line.
TEST_F(ControlBindingsTest, AKeyTheMenusKeepIsRefusedForAnyControlButItsOwn) {
  struct Case {
    const char* pref;
    const char* stored;
    std::function<bool(const Bindings&)> defaulted;
  };
  // Escape is refused for accelerate and handbrake, and the pad's B even for pause, which goes
  // back to Start. The stored names are valid ones, so it is the choice of control that gets them
  // refused, not their spelling.
  const Case cases[] = {
      {"BindKey1_accelerate", "Escape",
       [](const Bindings& b) { return b.key(Control::Accelerate, 0) == Key::W; }},
      {"BindKey2_handbrake", "Escape",
       [](const Bindings& b) {
         // The handbrake has no second key by default, so falling back leaves the cell empty.
         // Escape must still work pause.
         return !b.key(Control::Handbrake, 1) && b.Works(Control::Pause, Key::Escape);
       }},
      {"BindPad_brake", "b",
       [](const Bindings& b) { return b.pad(Control::Brake) == PadButton::LeftTrigger; }},
      {"BindPad_pause", "b", [](const Bindings& b) { return b.pad(Control::Pause) == PadButton::Start; }},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(c.pref, c.stored);
    cs::LogCapture log;
    Bindings loaded = ControlBindings::Load();
    EXPECT_TRUE(c.defaulted(loaded)) << c.pref;
    ASSERT_EQ(log.Lines().size(), 1u) << c.pref;
    EXPECT_TRUE(log.Contains(c.pref)) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("which the menus keep")) << log.Lines()[0];
  }
  // Pause is Esc by default, and the store holds it so after every save.
  ControlBindings::Save(Bindings::Defaults());
  cs::LogCapture log;
  EXPECT_EQ(ControlBindings::Load(), Bindings::Defaults());
  EXPECT_TRUE(log.Lines().empty());
}

// W is accelerate's default as well as its stored key, yet brake ends up with it. Accelerate must
// then lose W, so that one press never works both controls.
TEST_F(ControlBindingsTest, AStoreThatNamesAKeyTwiceStillGivesEachKeyOneControl) {
  PlayerPrefs::SetString("BindKey1_accelerate", "W");
  PlayerPrefs::SetString("BindKey1_brake", "W");
  Bindings b = ControlBindings::Load();
  EXPECT_TRUE(b.Works(Control::Brake, Key::W));
  EXPECT_FALSE(b.Works(Control::Accelerate, Key::W));
}

}  // namespace
