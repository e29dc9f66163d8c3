/*
 * Serves small XML documents from a local HTTP server, downloads them through the LoadXML
 * component and checks which PlayerPrefs keys change. A test builds a body with the string helpers
 * and passes it to Fetch, which registers it under a new path; Run then steps the engine until no
 * routine is left. After that the test compares the stored keys or the captured log with what it
 * expects. Engine, server and prefs directory belong to the fixture, so stored values carry over
 * from one fetch to the next inside a test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/LoadXML.h"
#include "tests/engine/net/LocalHttpServer.h"

using namespace cs;
using namespace game;

namespace {

// Stored() looks at these keys and no others, so a value written under another name does not show
// in the map comparisons. The first key differs from its element, which is called AdmobBanner.
const char* kKeys[] = {"AdmobBannerID", "AdmobInterstitials",
                       "Heyzap",        "Unity",
                       "Analytics",     "Banner",
                       "OnPlay",        "Pause",
                       "Home",          "Replay",
                       "Exit"};

// In the AdID_Android group each value ends in a letter of its own, so a mix-up between two keys
// shows: "first" gives "firstb" for AdmobBanner and "firstu" for Unity. A tag other than
// AdID_Android gives the AdSettings group, whose six elements all hold the bare value.
std::string Group(const std::string& tag, const std::string& value) {
  if (tag == "AdID_Android")
    return "<AdID_Android><AdmobBanner>" + value + "b</AdmobBanner><AdmobInterstitials>" + value +
           "i</AdmobInterstitials><Heyzap>" + value + "h</Heyzap><Unity>" + value + "u</Unity><Analytics>" +
           value + "a</Analytics></AdID_Android>";
  return "<AdSettings><Banner>" + value + "</Banner><OnPlay>" + value + "</OnPlay><Pause>" + value +
         "</Pause><Home>" + value + "</Home><Replay>" + value + "</Replay><Exit>" + value +
         "</Exit></AdSettings>";
}

// Elements nested `depth` deep around one letter.
std::string Nested(int depth) {
  // Nested(2) gives <a><a>x</a></a>. A level costs seven bytes, so 80,000 levels come to 560,001
  // bytes.
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<a>";
  xml += "x";
  for (int i = 0; i < depth; ++i) xml += "</a>";
  return xml;
}

class LoadXMLTest : public ::testing::Test {
 protected:
  // The directory is made first because the store's file lies inside it.
  LoadXMLTest() {
    Log::SetQuiet(true);
    std::filesystem::create_directories(dir);
    engine.AddSystem<PrefsStore>(dir / "prefs.json");
    engine.AddSystem<WebRequests>();
  }
  ~LoadXMLTest() override { std::filesystem::remove_all(dir); }

  // Serves `body` and runs one download of it to its end.
  void Fetch(const std::string& body, std::size_t maxBytes = 1 << 20) {
    // The counter is shared by all tests of the process, so a fetch gets a path no earlier one
    // used and cannot be answered with an older body.
    static int n = 0;
    std::string path = "/AdsData" + std::to_string(++n) + ".xml";
    server.ServeFixed(path, 200, body);
    Run(server.Url(path), maxBytes);
  }
  // The url and the size cap are set before the first Step, so the download sees them. That Step
  // also has to come before the loop: until the routine has started, the count could be zero and
  // the loop would end at once.
  void Run(const std::string& url, std::size_t maxBytes = 1 << 20) {
    auto* loader = GameObject::Create("Loader")->AddComponent<LoadXML>();
    loader->url = url;
    loader->limits.maxBytes = maxBytes;
    engine.Step();
    // The deadline is in real time, since the server answers in real time. A download that hangs
    // ends the loop after 10 seconds and fails the assertion below instead of blocking the test
    // run.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine.routines().Count() > 0 && std::chrono::steady_clock::now() < end) {
      engine.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(engine.routines().Count(), 0u);
    // The loader goes away after its download, so the next Run in the same test begins with a new
    // one.
    engine.Destroy(&loader->gameObject());
  }
  // A key that was never written is left out, so it differs from a key stored with an empty
  // string.
  std::map<std::string, std::string> Stored() {
    std::map<std::string, std::string> out;
    for (const char* k : kKeys)
      if (PlayerPrefs::HasKey(k)) out[k] = PlayerPrefs::GetString(k);
    return out;
  }

  // The process id keeps test runs going on at the same time out of each other's directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("cs-loadxml-" + std::to_string(::getpid()));
  Engine engine;
  cs::test::LocalHttpServer server;
};

TEST_F(LoadXMLTest, StoresTheElementsUnderTheirKeys) {
  LogCapture log;
  // Both groups come twice, and the later one of each kind wins: "second" replaces "first", and "
  // 1 " replaces "x" with its spaces kept.
  Fetch("<AdsData>" + Group("AdID_Android", "first") + Group("AdSettings", "x") +
        Group("AdID_Android", "second") + Group("AdSettings", " 1 ") + "</AdsData>");
  using Keys = std::map<std::string, std::string>;
  EXPECT_EQ(Stored(), (Keys{{"AdmobBannerID", "secondb"},
                            {"AdmobInterstitials", "secondi"},
                            {"Heyzap", "secondh"},
                            {"Unity", "secondu"},
                            {"Analytics", "seconda"},
                            {"Banner", " 1 "},
                            {"OnPlay", " 1 "},
                            {"Pause", " 1 "},
                            {"Home", " 1 "},
                            {"Replay", " 1 "},
                            {"Exit", " 1 "}}));
  EXPECT_FALSE(PlayerPrefs::HasKey("AdmobBanner"));
  // The first space after the equals sign belongs to the log line, the second to the value.
  EXPECT_TRUE(log.Contains("OnPlay =  1 "));
  EXPECT_TRUE(log.Contains("Loaded following XML <AdsData>"));
}

TEST_F(LoadXMLTest, TextIsAllDescendantTextKeptAsItIs) {
  // Banner joins its own letter, the nested element's letter and the CDATA section in document
  // order, giving ab<c>.
  Fetch(R"(<AdsData><AdSettings><Banner>a<b>b</b><![CDATA[<c>]]></Banner><OnPlay>   </OnPlay><Pause/>)"
        R"(<Home>&amp;</Home><Replay>r</Replay><Exit>e</Exit></AdSettings></AdsData>)");
  EXPECT_EQ(PlayerPrefs::GetString("Banner"), "ab<c>");
  EXPECT_EQ(PlayerPrefs::GetString("OnPlay"), "   ");
  // The fallback "absent" would come back if the key were missing, so this shows that an empty
  // element is stored as an empty string.
  EXPECT_EQ(PlayerPrefs::GetString("Pause", "absent"), "");
  EXPECT_EQ(PlayerPrefs::GetString("Home"), "&");
}

// What a bad document or download leaves behind: every case starts from a successful load.
TEST_F(LoadXMLTest, FailuresKeepWhatWasStored) {
  std::string good = "<AdsData>" + Group("AdID_Android", "old") + Group("AdSettings", "old") + "</AdsData>";
  // Heyzap is missing from the first group. The two elements ahead of it are stored; Unity and
  // Analytics after it are not, nor are the complete groups that follow.
  std::string missingHeyzap =
      "<AdsData><AdID_Android><AdmobBanner>newb</AdmobBanner><AdmobInterstitials>newi</AdmobInterstitials>"
      "<Unity>newu</Unity><Analytics>newa</Analytics></AdID_Android>" +
      Group("AdID_Android", "later") + Group("AdSettings", "new") + "</AdsData>";
  // The 70,000 spaces alone exceed the cap of 64 * 1024 = 65,536 bytes that this case passes to
  // Fetch.
  std::string huge = "<AdsData>" + std::string(70000, ' ') + Group("AdSettings", "new") + "</AdsData>";
  // 560 kB, well under the size cap: the old recursive text walk ran out of stack on it.
  std::string deep = "<AdsData>" + Group("AdID_Android", "new") + "<AdSettings><Banner>" + Nested(80000) +
                     "</Banner></AdSettings></AdsData>";
  // Searching for the value together with its closing tag picks out OnPlay, as all six elements
  // hold "new". Its three letters become one byte more than the cap allows.
  std::string longValue = Group("AdSettings", "new");
  longValue.replace(longValue.find("new</OnPlay>"), 3, std::string(LoadXML::kMaxValueBytes + 1, 'v'));
  longValue = "<AdsData>" + longValue + "</AdsData>";
  // Pause to Exit come after OnPlay and still change: a value that is too long costs its own key
  // and does not end the group.
  std::map<std::string, std::string> settingsButOnPlay = {
      {"Banner", "new"}, {"Pause", "new"}, {"Home", "new"}, {"Replay", "new"}, {"Exit", "new"}};
  server.ServeFixed("/missing.xml", 404, "<AdsData/>");

  struct Case {
    const char* name;
    std::function<void()> fetch;
    std::map<std::string, std::string> changed;  // keys that take new values
  };
  // An empty map means the whole document is refused. The deep document has a sound AdID_Android
  // group ahead of the nesting and still changes nothing, so no value may be stored before the
  // depth is known to be allowed.
  std::vector<Case> cases = {
      {"404", [&] { Run(server.Url("/missing.xml")); }, {}},
      {"nothing listening", [&] { Run("http://127.0.0.1:1/AdsData.xml"); }, {}},
      {"malformed XML", [&] { Fetch("<AdsData><AdSettings><Banner>new</AdSettings>"); }, {}},
      {"document over the size cap", [&] { Fetch(huge, 64 * 1024); }, {}},
      {"root not AdsData", [&] { Fetch("<Other>" + Group("AdSettings", "new") + "</Other>"); }, {}},
      {"nested 80,000 deep", [&] { Fetch(deep); }, {}},
      {"a value over the length cap keeps its key", [&] { Fetch(longValue); }, settingsButOnPlay},
      {"a group lacks an element: stops there",
       [&] { Fetch(missingHeyzap); },
       {{"AdmobBannerID", "newb"}, {"AdmobInterstitials", "newi"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading the good document again puts all eleven keys back to their old values, so a case
    // does not inherit what the one before it changed.
    Fetch(good);
    auto before = Stored();
    // Without this, a good load that stored nothing would make the comparison below pass for cases
    // that change nothing.
    ASSERT_EQ(before.size(), 11u);
    LogCapture log;
    c.fetch();
    auto expected = before;
    for (auto& [k, v] : c.changed) expected[k] = v;
    EXPECT_EQ(Stored(), expected);
  }
}

TEST_F(LoadXMLTest, FailureLinesSayWhatWasRefused) {
  struct Case {
    const char* what;
    std::function<void()> fetch;
    // Matched as a part of the log. The download line stops at the opening bracket, so the reason
    // that follows is left open.
    const char* line;
  } cases[] = {
      {"download", [&] { Run("http://127.0.0.1:1/AdsData.xml"); },
       "LoadXML: the remote ad settings could not be downloaded from http://127.0.0.1:1/AdsData.xml ("},
      {"depth", [&] { Fetch("<AdsData>" + Nested(300) + "</AdsData>"); },
       "nested more than 256 levels deep; keeping the stored values"},
      {"long value", [&] { Fetch("<AdsData>" + Group("AdSettings", std::string(600, 'v')) + "</AdsData>"); },
       "Banner holds 600 bytes, more than 512; Banner keeps its value"},
  };
  for (auto& c : cases) {
    LogCapture log;
    c.fetch();
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    EXPECT_FALSE(log.Contains("ERROR")) << c.what << ": the level already says it is an error";
  }
}

}  // namespace
