/*
 * Checks which addresses reach the opener a test has installed, and that a static quit request
 * reaches the live engine. The opener is shared static state, so the test that sets it also takes
 * it away again. A refusal is seen both in the return value and in the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace cs;

TEST(ApplicationTest, OpenUrlHandsOnlyWebAddressesToTheOpener) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  LogCapture log;
  struct Case {
    const char* url;
    bool opens;
  };
  for (Case c :
       {Case{"https://example.org/game?id=1", true}, Case{"HTTP://example.org", true},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"market://details?id=x", false}, Case{"https://", false}, Case{"https://example.org/a b", false},
        Case{"https://example.org/\n--x", false}, Case{"", false}}) {
    // Comparing with the size before the call shows that a refusal leaves the opener uncalled,
    // besides returning false.
    std::size_t before = opened.size();
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size() - before, c.opens ? 1u : 0u) << c.url;
  }
  EXPECT_TRUE(log.Contains("OpenURL refused a non-web address: file:///etc/passwd"));
  // 200 kB: more than a process may be started with, so the opener would fail where no one hears.
  std::string huge = "https://example.org/?q=" + std::string(200 * 1024, 'a');
  std::string longest = "https://example.org/?q=";
  // The prefix is 23 bytes, so 8192 - 23 = 8169 letters bring the address exactly to the limit,
  // which is still accepted.
  longest += std::string(Application::kMaxUrlBytes - longest.size(), 'a');
  std::size_t before = opened.size();
  EXPECT_FALSE(Application::OpenURL(huge));
  EXPECT_TRUE(Application::OpenURL(longest));
  EXPECT_EQ(opened.size() - before, 1u);
  EXPECT_TRUE(log.Contains("OpenURL refused an address of 204823 bytes, over the limit of 8192"));
  // The opener holds the local vector by reference and would dangle once this test returns.
  Application::SetUrlOpener(nullptr);
}

TEST(ApplicationTest, QuitStopsTheEngine) {
  Engine engine;
  EXPECT_FALSE(engine.quitRequested());
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_STREQ(Application::productName, "Curbside");
  EXPECT_STREQ(Application::identifier, "io.curbside.parking");
}
