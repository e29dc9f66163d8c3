/*
 * Short scripts are fed to a ScriptRunner, and what it prints is compared with expected text,
 * mostly to the letter. The fixture starts an engine with a preferences store, an event system, an
 * input system and a small menu built in code, then loads that menu before the script begins. Run
 * hands over one script, returns its output and keeps its exit code. Effects that a script does
 * not print are checked from the other side: through click counters, PlayerPrefs, the input axes
 * and the engine clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <streambuf>

#include "engine/automation/EngineCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/DrivingButton.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace cs;

namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the path, so two tests in one run do not share a prefs.json.
    dir = std::filesystem::temp_directory_path() /
          ("curbside-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // What an earlier run left behind is removed first; an old prefs.json could otherwise supply
    // values to a test that expects a key to be absent.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine.AddSystem<PrefsStore>(dir / "prefs.json");
    engine.AddSystem<EventSystem>();
    input = &engine.AddSystem<InputSystem>();
    // Menu is registered first, which makes it the scene that LoadScene(0) picks. The Step after
    // the load comes before any script runs, as the scripts address the menu's objects from their
    // first line.
    engine.RegisterScene({"Menu", [this] { BuildMenu(); }, nullptr});
    engine.RegisterScene({"Other", [] { GameObject::Create("OtherRoot"); }, nullptr});
    engine.LoadScene(0);
    engine.Step();
    AddEngineCommands(runner);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // With the window at 1280x720 the offsets count from the centre, y upwards, while the printed
  // positions count from the top left. PlayBtn is 200x80 in the middle, so it starts at
  // 640-100=540, 360-40=320. Elements given no size come out as 100x100.
  void BuildMenu() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    auto* play = GameObject::Create("PlayBtn", canvas);
    play->AddComponent<RectTransform>()->sizeDelta = {200, 80};
    // 0.25 has an exact binary form, so the scripts can compare the printed fill with the text
    // 0.25.
    play->AddComponent<Image>()->SetFillAmount(0.25f);
    play->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    auto* label = GameObject::Create("Label", canvas);
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->anchoredPosition = {0, 200};
    label->AddComponent<Text>()->text = "LEVEL 7";
    auto* locked = GameObject::Create("Locked", canvas);
    locked->AddComponent<RectTransform>()->anchoredPosition = {300, 0};
    locked->AddComponent<Image>();
    // This is the button that a click must refuse and that the screen listing leaves out, though
    // it is active and visible.
    locked->AddComponent<Button>()->SetInteractable(false);
    auto* spaced = GameObject::Create("Play Now", canvas);
    spaced->AddComponent<RectTransform>()->anchoredPosition = {-300, 0};
    spaced->AddComponent<Image>();
    spaced->AddComponent<Button>()->onClick.AddListener([this] { ++spacedClicks; });
  }

  // The output is emptied first, so the result holds this script's lines only. A new stream per
  // call also makes the line numbers in errors start again at 1, while runner and engine carry on
  // from the call before.
  std::string Run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    exitCode = runner.Run(in);
    return out.str();
  }

  std::filesystem::path dir;
  Engine engine;
  std::ostringstream out;
  // The runner is built from engine and out, so both must be declared above it: members are
  // constructed in declaration order and destroyed in reverse.
  ScriptRunner runner{engine, out};
  InputSystem* input = nullptr;
  int clicks = 0;
  int spacedClicks = 0;
  int exitCode = 0;
};

// A path runs to the end of the line, so names may hold spaces; asking whether a path that names
// nothing is shown is an error, never "false" (get exists asks whether it is there).
TEST_F(ScriptRunnerTest, PathsRunToTheEndOfTheLineAndAMissingOneIsAnError) {
  EXPECT_EQ(Run("click Canvas/Play Now\nget active Canvas/Play Now  \nget exists Canvas/Plya\n"
                "get exists Canvas/Locked\nget active Canvas/Plya\n"),
            "true\nfalse\ntrue\nerror: line 5: no object Canvas/Plya\n");
  EXPECT_EQ(spacedClicks, 1);
  EXPECT_NE(exitCode, 0);
}

TEST_F(ScriptRunnerTest, ReadsAndWritesPreferencesOfEveryType) {
  // Comments and set commands print nothing. A string value is the rest of the line with its inner
  // double blank kept, unlike a value split into words and joined again.
  EXPECT_EQ(Run("# a comment\n"
                "get pref Missing\n"
                "set pref TotalCash int 500\n"
                "set pref Energy float 0.5\n"
                "set pref Name string two words  and more\n"
                "get pref TotalCash\n"
                "get pref Energy\n"
                "get pref Name\n"),
            "Missing absent\nTotalCash=500\nEnergy=0.5\nName=two words  and more\n");
  EXPECT_EQ(exitCode, 0);
  // Reading the value through PlayerPrefs shows that the command wrote to the game's own store and
  // that get pref did not merely echo something the runner remembered.
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "two words  and more");
}

TEST_F(ScriptRunnerTest, ClicksAndReadsTheInterface) {
  // The same button is clicked once by full path and once by bare name, which is why the counter
  // must reach 2.
  EXPECT_EQ(Run("click Canvas/PlayBtn\nclick PlayBtn\nget text Label\nget fill PlayBtn\n"
                "get interactable PlayBtn\nget interactable Locked\nget active Canvas/Locked\nget scene\n"),
            "LEVEL 7\n0.25\ntrue\nfalse\ntrue\nMenu\n");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(exitCode, 0);
}

// Where to touch a button, from outside the game, at any window size.
TEST_F(ScriptRunnerTest, TellsWhereAnElementLiesInTheWindow) {
  EXPECT_EQ(Run("get rect PlayBtn\n"), "540 320 200 80\n");
  // Half the window in each direction halves the position and the size: 540 320 200 80 becomes 270
  // 160 100 40.
  Canvas::SetScreenSize(640, 360);
  EXPECT_EQ(Run("get rect Canvas/PlayBtn\nget rect Nowhere\n"),
            "270 160 100 40\nerror: line 2: no object Nowhere\n");
  // The size is set by a static call and not on this test's engine, so it is put back to the one
  // the other expected positions are worked out from.
  Canvas::SetScreenSize(1280, 720);
}

// What covers what, for a page's test: in points (two window pixels each here), back to front.
// Words, what a press acts on (a pedal draws nothing itself) and the cards that hold them; not
// what is hidden or see-through, a locked button, an empty backdrop or the parts of a button.
TEST_F(ScriptRunnerTest, ListsWhatIsOnScreenInPoints) {
  // Sorting order 5 puts this canvas in front of the menu, so its elements come after the menu's
  // in the back-to-front list.
  auto* overlay = GameObject::Create("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  overlay->AddComponent<RectTransform>();
  auto element = [](const char* name, GameObject* parent, glm::vec2 at, glm::vec2 size, float alpha) {
    auto* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    o->AddComponent<Image>()->color.a = alpha;
    return o;
  };
  // The text is stretched over its parent, so a label reports the same rectangle as the element
  // that holds it, as Card and Caption do below.
  auto words = [](const char* name, GameObject* parent, const char* text, float alpha) {
    auto* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->color.a = alpha;
  };
  words("Caption", element("Card", overlay, {-400, 300}, {200, 60}, 1.0f), "FUEL", 1.0f);
  // The image is fully transparent, yet Gas must be listed because DrivingButton makes it
  // something to press. Its centre is at 640+400=1040, 360+250=610; less half of 160 that gives
  // 960 530, or 480 265 in points.
  GameObject* gas = element("Gas", overlay, {400, -250}, {160, 160}, 0.0f);
  gas->AddComponent<DrivingButton>();
  // Face is opaque and holds words just as Card does, but it lies inside a button and so must not
  // appear as a card. Its label still does.
  GameObject* face = element("Face", gas, {0, 0}, {160, 160}, 1.0f);
  face->GetComponent<RectTransform>()->Stretch();
  words("Label", face, "GAS", 1.0f);
  GameObject* hidden = element("Hidden", overlay, {0, 0}, {100, 100}, 1.0f);
  words("Label", hidden, "HIDDEN", 1.0f);
  hidden->SetActive(false);
  // Backdrop fills the window and is opaque, but its only words have alpha 0, so neither of the
  // two is listed.
  words("Ghost", element("Backdrop", overlay, {0, 0}, {1280, 720}, 1.0f), "BOO", 0.0f);

  Canvas::SetPixelsPerPoint(2.0f);
  EXPECT_EQ(Run("get screen\n"),
            "window 0 0 640 360\n"
            "button 270 160 100 40 Canvas/PlayBtn\n"
            "label 295 55 50 50 Canvas/Label\n"
            "button 145 155 50 50 Canvas/Play Now\n"
            "card 70 15 100 30 Overlay/Card\n"
            "label 70 15 100 30 Overlay/Card/Caption\n"
            "button 480 265 80 80 Overlay/Gas\n"
            "label 480 265 80 80 Overlay/Gas/Face/Label\n");
  // This scale is static too and goes back to 1 before the next check, which no longer needs it.
  Canvas::SetPixelsPerPoint(1.0f);
  EXPECT_EQ(Run("get screen now\n"), "error: line 1: usage: get screen\n");
}

TEST_F(ScriptRunnerTest, FailuresPrintAnErrorAndTheRunExitsNonZeroAtTheEnd) {
  struct Case {
    const char* line;
    const char* errorStart;
  };
  for (Case c : {Case{"click Locked", "cannot click Locked"}, Case{"click Nowhere", "no object Nowhere"},
                 Case{"frobnicate", "unknown command"}, Case{"set pref K int twelve", "not a 32-bit"},
                 Case{"get text PlayBtn", "PlayBtn has no text label"},
                 Case{"load Nowhere", "no scene named Nowhere"}, Case{"frames -3", "usage: frames N"},
                 // Numbers that used to be undefined behaviour, an endless run or a silent rounding.
                 Case{"frames 1e300", "usage: frames N"}, Case{"frames 2.5", "usage: frames N"},
                 Case{"frames 99999999999", "usage: frames N"}, Case{"wait inf", "usage: wait SECONDS"},
                 Case{"wait nan", "usage: wait SECONDS"}, Case{"wait 1e300", "usage: wait SECONDS"},
                 Case{"wait -0.5", "usage: wait SECONDS"}, Case{"hold accelerate inf", "usage: hold"},
                 Case{"hold accelerate 1e30", "usage: hold"},
                 // Words a command takes none of are a mistake, not something to ignore.
                 Case{"quit now", "usage: quit"}, Case{"get scene now", "usage: get scene"},
                 Case{"get timescale 2", "usage: get timescale"}, Case{"tree Menu Other", "usage: tree"}}) {
    // The bad line comes first and a good one follows, so one run shows both the error and that
    // the script continues.
    std::string printed = Run(std::string(c.line) + "\nget scene\n");
    // rfind with position 0 can only match at the very start, so the result is 0 exactly when the
    // output begins with this text.
    EXPECT_EQ(printed.rfind(std::string("error: line 1: ") + c.errorStart, 0), 0u)
        << c.line << " printed " << printed;
    // For "quit now" this also proves that the line did not quit, and for "load Nowhere" that the
    // menu is still the active scene.
    EXPECT_NE(printed.find("Menu\n"), std::string::npos) << "the run goes on after " << c.line;
    EXPECT_EQ(exitCode, 1) << c.line;
  }
  EXPECT_EQ(clicks, 0);
}

// An expectation prints nothing when it holds; when it fails or is malformed it prints one error
// line naming the script line and what was read, and the run exits 1.
TEST_F(ScriptRunnerTest, ExpectHoldsAGetAnswerAgainstTextOrANumber) {
  const std::string usage = "usage: expect get WHAT ... == TEXT (or != TEXT, or <, <=, >, >= NUMBER)";
  struct Case {
    std::string script, printed;
  };
  for (const Case& c : {
           // holds
           Case{"expect get text Label == LEVEL 7", ""},
           Case{"expect get active Canvas/Play Now == true", ""},
           Case{"expect get pref Missing == Missing absent", ""},
           Case{"expect get text Label != LEVEL 8", ""},
           Case{"expect get text Label !=", ""},
           Case{"expect get fill PlayBtn < 0.5\nexpect get fill PlayBtn <= 0.25\nexpect get fill PlayBtn >= "
                "0.25\n"
                "expect get fill PlayBtn > -1",
                ""},
           // fails
           Case{"get scene\n# the label\nexpect get text Label == LEVEL 8",
                "Menu\nerror: line 3: get text Label printed \"LEVEL 7\", expected == \"LEVEL 8\"\n"},
           Case{"expect get text Label != LEVEL 7",
                "error: line 1: get text Label printed \"LEVEL 7\", expected != \"LEVEL 7\"\n"},
           Case{"expect get text Label == LEVEL 7 ",  // the answer is kept as written
                "error: line 1: get text Label printed \"LEVEL 7\", expected == \"LEVEL 7 \"\n"},
           Case{"expect get fill PlayBtn > 0.5",
                "error: line 1: get fill PlayBtn printed \"0.25\", expected > 0.5\n"},
           Case{"expect get fill PlayBtn <= 0.2",
                "error: line 1: get fill PlayBtn printed \"0.25\", expected <= 0.2\n"},
           Case{"expect get text Label < 3",
                "error: line 1: get text Label printed \"LEVEL 7\", expected < 3\n"},
           Case{"expect get text Nowhere == x", "error: line 1: get text Nowhere: no object Nowhere\n"},
           Case{"expect get frob == 1", "error: line 1: get frob: unknown get: frob\n"},
           // malformed
           Case{"expect get text Label LEVEL 7", "error: line 1: " + usage + "\n"},
           Case{"expect text Label == LEVEL 7", "error: line 1: " + usage + "\n"},
           Case{"expect == LEVEL 7", "error: line 1: " + usage + "\n"},
           Case{"expect get fill PlayBtn > half",
                "error: line 1: " + usage + ": > takes a number, not \"half\"\n"},
           Case{"expect get fill PlayBtn < inf",
                "error: line 1: " + usage + ": < takes a number, not \"inf\"\n"},
       }) {
    EXPECT_EQ(Run(c.script + "\n"), c.printed) << c.script;
    EXPECT_EQ(exitCode, c.printed.find("error") == std::string::npos ? 0 : 1) << c.script;
  }
  LogCapture log;
  // The first and third lines hold, the second compares Menu with Other, and the malformed fourth
  // counts as one that did not hold: 2 of 4. The same runner has run the cases above, so the tally
  // must start afresh with each script.
  Run("expect get scene == Menu\nexpect get scene == Other\nexpect get fill PlayBtn > 0\nexpect scene\n");
  EXPECT_TRUE(log.Contains("script: 2 of 4 expectations held")) << testing::PrintToString(log.Lines());
}

// Bytes without a line end: a stream that never ends (a device) must not grow one line for ever.
class EndlessZeros : public std::streambuf {
 public:
  // The get area starts empty, which makes the first read call underflow.
  explicit EndlessZeros(std::size_t bytes) : left_(bytes) { setg(block_, block_, block_); }
  std::size_t read() const { return read_; }

 protected:
  // Hands out the next block of up to 4096 bytes and returns its first byte without consuming it,
  // as streambuf requires. The total is finite, so a reader that ignores its limit fails the test
  // and does not hang it.
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    std::size_t n = std::min(left_, sizeof block_);
    left_ -= n;
    read_ += n;
    setg(block_, block_, block_ + n);
    return traits_type::to_int_type(block_[0]);
  }

 private:
  // Zero-filled and not written afterwards, so it never holds a line end.
  char block_[4096] = {};
  // The initialiser belongs to read_ alone; left_ gets its value from the constructor.
  std::size_t left_, read_ = 0;
};

TEST_F(ScriptRunnerTest, ALineOverTheLimitStopsTheScriptWithAnErrorNamingIt) {
  // Exactly kMaxLineBytes long, the line end not counted, so it is still accepted. The leading #
  // makes it a comment that prints nothing.
  const std::string longest = "#" + std::string(ScriptRunner::kMaxLineBytes - 1, 'x');
  EXPECT_EQ(Run(longest + "\nget scene\n"), "Menu\n");
  EXPECT_EQ(exitCode, 0);

  const std::string limit =
      "error: line 2 is longer than the limit of " + std::to_string(ScriptRunner::kMaxLineBytes) + " bytes";
  std::string printed = Run("get scene\n#" + longest + "\nget scene\n");
  EXPECT_EQ(printed, "Menu\n" + limit + "; the script stops\n");
  EXPECT_EQ(exitCode, 1);

  // 64 MiB are on offer and less than 1 MiB may be taken. The length must therefore be checked
  // while reading, not after a whole line has been gathered.
  EndlessZeros zeros(std::size_t(64) << 20);
  std::istream endless(&zeros);
  out.str("");
  EXPECT_EQ(runner.Run(endless), 1);
  EXPECT_EQ(out.str().rfind("error: line 1 is longer than the limit", 0), 0u) << out.str().substr(0, 200);
  EXPECT_LT(zeros.read(), std::size_t(1) << 20) << "it stopped reading at the limit";
}

TEST_F(ScriptRunnerTest, DrivingInputsReachTheAxes) {
  // A press lasts until its release, across separate scripts, and the frame that follows each
  // change lets the input system bring the axes up to date.
  Run("press accelerate\nframes 1\n");
  EXPECT_EQ(input->axes().throttle, 1.0f);
  Run("press left\nframes 1\n");
  EXPECT_EQ(input->axes().steer, -1.0f);
  Run("release accelerate\nrelease left\nframes 1\n");
  EXPECT_EQ(input->axes().throttle, 0.0f);
  EXPECT_EQ(input->axes().steer, 0.0f);
  double before = engine.clock().unscaledTime;
  // hold presses, lets at least half a second pass and releases by itself, so the handbrake is off
  // again one frame later.
  Run("hold handbrake 0.5\nframes 1\n");
  EXPECT_GE(engine.clock().unscaledTime - before, 0.5);
  EXPECT_FALSE(input->axes().handbrake);
  EXPECT_EQ(Run("press nitro\n").rfind("error: line 1: unknown input nitro", 0), 0u);
}

TEST_F(ScriptRunnerTest, FramesWaitLoadTreeAndQuit) {
  double before = engine.clock().unscaledTime;
  // 30 frames of 1/60 s make 0.5 s. A wait ends on a whole frame, so the sum may be off by up to
  // one frame.
  Run("frames 30\nwait 1.5\n");
  EXPECT_NEAR(engine.clock().unscaledTime - before, 0.5 + 1.5, 1.0 / 60 + 1e-9);
  // Nothing after quit runs: the second get scene would have printed Other once more.
  EXPECT_EQ(Run("load Other\nget scene\ntree\nquit\nget scene\n"), "Other\nOtherRoot\n");
  EXPECT_TRUE(runner.quit());
}

}  // namespace
