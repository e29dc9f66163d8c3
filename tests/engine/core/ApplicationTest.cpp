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
    std::size_t before = opened.size();
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size() - before, c.opens ? 1u : 0u) << c.url;
  }
  EXPECT_TRUE(log.Contains("OpenURL refused a non-web address: file:///etc/passwd"));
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
