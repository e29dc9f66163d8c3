#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cs {

class WebRequests;

// Bounds of one transfer. A hostile or broken server can make a download slow, endless or
// redirect it elsewhere; each bound turns that into an error instead of a stuck or huge transfer.
struct WebLimits {
  long connectTimeoutMs = 10000;
  long lowSpeedBytesPerSecond = 16;  // slower than this for lowSpeedSeconds ends the transfer
  long lowSpeedSeconds = 15;
  long totalTimeoutMs = 60000;
  std::size_t maxBytes = 8u << 20;
  long maxRedirects = 5;
};

// One HTTP(S) GET, driven by the WebRequests system from the frame loop. Poll isDone() (for
// example `auto done = Until([r] { return r->isDone(); }); co_await done;`) or pass a completion callback;
// the callback runs on the main loop, never inside another caller's code.
class WebRequest {
 public:
  using Callback = std::function<void(WebRequest&)>;

  // Starts a download. Without a WebRequests system the request ends at once with an error.
  static std::shared_ptr<WebRequest> Get(const std::string& url, Callback onDone = {}, WebLimits limits = {});

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // Empty on success; otherwise what went wrong (transport error, a bound hit, or an HTTP status >= 400).
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  // The body received; empty after an error, so a cut-off body is never mistaken for a whole one.
  const std::vector<std::uint8_t>& bytes() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }

  // Ends the transfer now with the error "aborted"; the callback is not called.
  void Abort();

 private:
  friend class WebRequests;
  WebRequest(std::string url, Callback onDone, WebLimits limits);

  static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
  static void OnFetchProgress(void* fetch);  // the browser's progress, in a web build
  void Finish(std::string error, bool notify);

  std::string url_;
  Callback onDone_;
  WebLimits limits_;
  void* easy_ = nullptr;  // the transfer's curl (or, in a page, fetch) handle while it runs
  WebRequests* owner_ = nullptr;
  std::vector<std::uint8_t> body_;
  std::string error_;
  std::string overflow_;  // set by the data callback when a bound on the body was hit
  std::vector<char> detail_ = std::vector<char>(256);  // libcurl's own wording of an error
  long responseCode_ = 0;
  bool done_ = false;
};

}  // namespace cs
