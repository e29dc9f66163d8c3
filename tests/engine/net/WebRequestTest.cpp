/*
 * Runs web requests against a local server whose routes drip, never end or redirect badly, and
 * checks that each transfer ends with the right body or an error naming its limit. Transfers
 * progress only while the engine steps, so the tests poll it in real time until the requests are
 * done. Further tests cover starting a request from a callback, aborting, running without the
 * request system, and refusing a self-signed TLS certificate.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "tests/engine/net/LocalHttpServer.h"

using namespace cs;
using cs::test::LocalHttpServer;

namespace {

// Steps the engine against the wall clock, since the transfers run on real sockets.
bool PollUntil(Engine& engine, const std::function<bool()>& done, double wallSeconds = 20) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  // The condition is tested before the deadline, so work that is already done succeeds without a
  // step. False means that the time ran out.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Limits small enough for a test to reach each within seconds. The size cap is 65536 bytes, the
// number the error messages are matched against.
WebLimits Tight() {
  WebLimits l;
  l.connectTimeoutMs = 2000;
  l.lowSpeedBytesPerSecond = 16;
  l.lowSpeedSeconds = 2;
  l.totalTimeoutMs = 8000;
  l.maxBytes = 64 * 1024;
  l.maxRedirects = 3;
  return l;
}

// Promises 1000 bytes but sends one a second, well under the floor of 16 in Tight(). Left alone it
// would run for 100 seconds; it leaves early once the client hangs up or the server stops.
void Drip(LocalHttpServer::Connection& c) {
  if (!c.Send("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n")) return;
  for (int i = 0; i < 100 && !c.stopping(); ++i) {
    if (!c.Send("x")) return;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
}

// Sends no Content-Length, so the size cap has to act on the bytes as they arrive: 16 chunks of
// 4096 fill the 65536 exactly, and the next goes over. The failed Send is the only way out of the
// loop.
void Endless(LocalHttpServer::Connection& c) {
  if (!c.Send("HTTP/1.0 200 OK\r\n\r\n")) return;
  std::string chunk(4096, 'a');
  while (c.Send(chunk)) {
  }
}

class WebRequestTest : public ::testing::Test {
 protected:
  WebRequestTest() {
    Log::SetQuiet(true);
    // The system must be there before any Get, because a request made without it fails at once.
    engine.AddSystem<WebRequests>();
  }
  Engine engine;
  LocalHttpServer server;
};

// One row per way a server can misbehave: the bound that should stop it and what the caller sees.
TEST_F(WebRequestTest, HostileServersEndInTheirBound) {
  // The explicit length of 7 is needed: without it the string would end at the zero byte after
  // "PNG".
  std::string binary("PNG\0\x01\x02\xff", 7);
  server.ServeFixed("/file.txt", 200, "hello, curb");
  server.ServeFixed("/picture.png", 200, binary);
  server.ServeFixed("/to-file", 302, "", "Location: file:///etc/passwd\r\n");
  server.ServeFixed("/to-ftp", 302, "", "Location: ftp://127.0.0.1/x\r\n");
  // This redirects to itself, so only the redirect limit can end it.
  server.ServeFixed("/loop", 302, "", "Location: /loop\r\n");
  server.ServeFixed("/hop", 302, "", "Location: /file.txt\r\n");
  // 65 * 1024 is 66560 bytes, 1024 over the cap, and the Content-Length header says so before the
  // body starts.
  server.ServeFixed("/declared-huge", 200, std::string(65 * 1024, 'b'));
  server.Serve("/drip", Drip);
  server.Serve("/endless", Endless);

  WebLimits overallOnly = Tight();
  overallOnly.lowSpeedBytesPerSecond =
      0;  // the drip stays above a zero floor, so only the overall limit can end it
  overallOnly.totalTimeoutMs = 2500;

  struct Case {
    const char* name;
    std::string url;
    WebLimits limits;
    std::string errorPart;  // empty: must succeed
    std::string body;
  };
  // Errors are matched by a part of their text. "onnect" leaves out the first letter so that it
  // fits the word with or without a capital.
  std::vector<Case> cases = {
      {"normal file", server.Url("/file.txt"), Tight(), "", "hello, curb"},
      {"binary file keeps every byte", server.Url("/picture.png"), Tight(), "", binary},
      {"redirect within http", server.Url("/hop"), Tight(), "", "hello, curb"},
      {"404", server.Url("/missing"), Tight(), "HTTP 404", ""},
      {"one byte a second: low-speed limit", server.Url("/drip"), Tight(), "too slow", ""},
      {"one byte a second: overall limit", server.Url("/drip"), overallOnly, "timed out", ""},
      {"endless body: size cap", server.Url("/endless"), Tight(), "larger than 65536 bytes", ""},
      {"declared length over the cap", server.Url("/declared-huge"), Tight(), "larger than 65536 bytes", ""},
      {"redirect to file:", server.Url("/to-file"), Tight(), "file", ""},
      {"redirect to ftp:", server.Url("/to-ftp"), Tight(), "ftp", ""},
      {"redirect loop", server.Url("/loop"), Tight(), "redirects", ""},
      {"file: asked for directly", "file:///etc/passwd", Tight(), "file", ""},
      {"nothing listening", "http://127.0.0.1:1/x", Tight(), "onnect", ""},
  };

  // All at once: the transfers share the frame loop, and the slow ones take a few seconds.
  std::vector<std::shared_ptr<WebRequest>> requests;
  int callbacks = 0;
  for (auto& c : cases)
    requests.push_back(WebRequest::Get(
        c.url, [&](WebRequest&) { ++callbacks; }, c.limits));
  // This has to be an ASSERT, since the checks below read results that are final only once every
  // request is done.
  ASSERT_TRUE(PollUntil(engine, [&] {
    return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); });
  }));
  // Failed requests call back as well, so the total must equal the number of cases.
  EXPECT_EQ(callbacks, static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto& r = *requests[i];
    if (cases[i].errorPart.empty()) {
      EXPECT_EQ(r.error(), "");
      EXPECT_EQ(r.text(), cases[i].body);
      EXPECT_EQ(r.responseCode(), 200);
    } else {
      EXPECT_NE(r.error().find(cases[i].errorPart), std::string::npos) << r.error();
      // A failed request hands over no partial body, even when bytes had arrived before the limit
      // was hit.
      EXPECT_TRUE(r.bytes().empty());
    }
  }
  EXPECT_EQ(engine.GetSystem<WebRequests>()->Running(), 0u);
}

TEST_F(WebRequestTest, CallbackMayChainAndAbortIsSilent) {
  server.ServeFixed("/a", 200, "first");
  server.ServeFixed("/b", 200, "second");
  server.Serve("/drip", Drip);
  std::shared_ptr<WebRequest> second;
  auto first = WebRequest::Get(server.Url("/a"), [&](WebRequest& r) {
    // A new request is started while the system is still delivering the first one's result. The
    // check after it makes sure that the first request's text survives this.
    second = WebRequest::Get(server.Url("/b"));
    EXPECT_EQ(r.text(), "first");
  });
  bool slowCalled = false;
  auto slow = WebRequest::Get(
      server.Url("/drip"), [&](WebRequest&) { slowCalled = true; }, Tight());
  // The second request exists only after the first callback has run, so the pointer is tested
  // before it is used.
  ASSERT_TRUE(PollUntil(engine, [&] { return second && second->isDone(); }));
  EXPECT_EQ(second->text(), "second");
  // Abort takes effect without a step: the request is done with the error "aborted" straight away.
  // The engine then runs on for a moment to show that no late callback follows.
  slow->Abort();
  EXPECT_TRUE(slow->isDone());
  EXPECT_EQ(slow->error(), "aborted");
  engine.RunFor(0.2);
  EXPECT_FALSE(slowCalled);
  EXPECT_EQ(engine.GetSystem<WebRequests>()->Running(), 0u);
}

TEST(WebRequestWithoutSystem, FailsAtOnce) {
  Engine engine;
  std::string seen;
  // The callback runs inside Get, before r has been assigned, so it must use its own argument.
  auto r = WebRequest::Get("http://127.0.0.1:1/", [&](WebRequest& req) { seen = req.error(); });
  EXPECT_TRUE(r->isDone());
  EXPECT_FALSE(seen.empty());
}

// A certificate nobody vouches for must be refused; the server is openssl's own test server.
TEST(WebRequestTls, SelfSignedCertificateIsRefused) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl not installed";
  Log::SetQuiet(true);
  // The process id keeps test runs at the same time in separate directories. It also picks the
  // port, between 20000 and 39999: id 45123 gives 25123.
  auto dir = std::filesystem::temp_directory_path() / ("cs-tls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                     " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);
  int port = 20000 + ::getpid() % 20000;
  pid_t child = ::fork();
  // The child becomes the openssl server. If that fails it leaves through _exit, so it never runs
  // on into the rest of the tests.
  if (child == 0) {
    std::string accept = std::to_string(port);
    ::freopen("/dev/null", "w", stdout);
    ::freopen("/dev/null", "w", stderr);
    ::execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
             cert.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  Engine engine;
  engine.AddSystem<WebRequests>();
  std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";
  // The server needs a moment to listen; retry while the connection is refused.
  std::shared_ptr<WebRequest> r;
  // Up to 50 tries with 100 ms between them. Any outcome other than a connection error ends the
  // loop, including the certificate error this test is after.
  for (int attempt = 0; attempt < 50; ++attempt) {
    r = WebRequest::Get(url, {}, Tight());
    PollUntil(engine, [&] { return r->isDone(); });
    if (r->error().find("onnect") == std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
  std::filesystem::remove_all(dir);
  EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
  EXPECT_TRUE(r->bytes().empty());
}

}  // namespace
