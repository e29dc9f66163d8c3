// Downloads on the desktop, through libcurl; a page downloads through the browser (WebRequestFetch.cpp).
#ifndef __EMSCRIPTEN__
#include "engine/net/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/net/WebRequests.h"

namespace cs {

namespace {

// libcurl and the TLS, Kerberos, LDAP and SSH libraries under it are loaded with the first
// download, not at start-up: a run that downloads nothing (most of them) holds none of it.
struct Curl {
  // decltype takes each signature from curl.h without referring to the function itself, so the
  // program needs no link to libcurl. The real addresses come from dlsym in LoadCurl.
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_cleanup) multi_cleanup;
};

// The library, initialised; null when it cannot be loaded.
const Curl* LoadCurl() {
  // The static initialiser runs once and its result stays, a failure included: later downloads get
  // the same null without another dlopen. The library is never closed, so the pointers in `c` hold
  // for the rest of the run.
  static const Curl* const curl = []() -> const Curl* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static Curl c;
    bool found = true;
    auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      // One missing symbol makes the whole table unusable. As `found` guards the call below,
      // curl_global_init only runs once every pointer has been filled.
      found = found && function;
    };
    find(c.global_init, "curl_global_init");
    find(c.easy_init, "curl_easy_init");
    find(c.easy_setopt, "curl_easy_setopt");
    find(c.easy_getinfo, "curl_easy_getinfo");
    find(c.easy_cleanup, "curl_easy_cleanup");
    find(c.easy_strerror, "curl_easy_strerror");
    find(c.multi_init, "curl_multi_init");
    find(c.multi_add_handle, "curl_multi_add_handle");
    find(c.multi_remove_handle, "curl_multi_remove_handle");
    find(c.multi_perform, "curl_multi_perform");
    find(c.multi_info_read, "curl_multi_info_read");
    find(c.multi_cleanup, "curl_multi_cleanup");
    return found && c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? &c : nullptr;
  }();
  return curl;
}

// A declared length over the bound and a body that grows past it are reported in the same words,
// for example "response larger than 8388608 bytes" with the default limit.
std::string TooLarge(std::size_t maxBytes) {
  return "response larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

WebRequest::WebRequest(std::string url, Callback onDone, WebLimits limits)
    : url_(std::move(url)), onDone_(std::move(onDone)), limits_(limits) {}

// Finish clears `easy_`, so this frees only a transfer that never got that far. A handle in
// `easy_` also means LoadCurl succeeded, so its result needs no check.
WebRequest::~WebRequest() {
  if (easy_) LoadCurl()->easy_cleanup(static_cast<CURL*>(easy_));
}

// The result is never null: a download that cannot start comes back already done, with its error
// set. After Add the system shares ownership until the transfer ends, so the caller may drop the
// pointer and still get the callback.
std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, Callback onDone, WebLimits limits) {
  // The constructor is private, which std::make_shared could not reach.
  std::shared_ptr<WebRequest> request(new WebRequest(url, std::move(onDone), limits));
  auto* system = Engine::Instance() ? Engine::Instance()->GetSystem<WebRequests>() : nullptr;
  if (!system) {
    request->Finish("downloads are not available", true);
    return request;
  }
  const Curl* curl = LoadCurl();
  if (!curl) {
    request->Finish("downloads are not available (libcurl.so.4 cannot be loaded)", true);
    return request;
  }
  CURL* easy = curl->easy_init();
  if (!easy) {
    request->Finish("could not start the transfer", true);
    return request;
  }
  request->easy_ = easy;
  // Called through a variadic pointer, setopt converts nothing to the option's type. Each number
  // must already be a long or a curl_off_t, hence the 1L and the cast of `maxBytes`.
  const auto setopt = curl->easy_setopt;
  setopt(easy, CURLOPT_URL, url.c_str());
  // Poll reads this pointer back to find the request behind a finished handle.
  setopt(easy, CURLOPT_PRIVATE, request.get());
  // Keeps libcurl from using signals for its timeouts, which would act on the whole process.
  setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only the web: no file:, no other scheme, neither asked for nor reached by a redirect.
  setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 also requires the certificate to name the host that was asked for.
  setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Rejects a declared length up front; the data callback counts what actually arrives.
  setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
  // A raw pointer is enough here, because the system's shared_ptr keeps the request alive while
  // its handle is attached.
  setopt(easy, CURLOPT_WRITEDATA, request.get());
  // libcurl may write up to CURL_ERROR_SIZE (256) bytes here, the size `detail_` is created with.
  // The vector must not be resized while the handle exists.
  setopt(easy, CURLOPT_ERRORBUFFER, request->detail_.data());
  system->Add(request);
  return request;
}

std::size_t WebRequest::OnData(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<WebRequest*>(self);
  std::size_t n = size * count;
  // Comparing with the room left cannot wrap, since `body_` never grows past `maxBytes`. With a
  // limit of 8388608 and 8388000 bytes stored, 608 fit, so a block of 1000 is refused whole.
  if (n > request.limits_.maxBytes - request.body_.size()) {
    request.overflow_ = TooLarge(request.limits_.maxBytes);
    return 0;  // anything but n ends the transfer
  }
  request.body_.insert(request.body_.end(), data, data + n);
  return n;
}

void WebRequest::Abort() {
  if (done_) return;
  // Remove has to come before Finish: it detaches the handle that Finish then frees. It also drops
  // the system's reference, so the caller must hold one of its own.
  if (owner_) owner_->Remove(*this);
  Finish("aborted", false);
}

void WebRequest::Finish(std::string error, bool notify) {
  if (easy_) {
    LoadCurl()->easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
  }
  owner_ = nullptr;
  error_ = std::move(error);
  if (!error_.empty()) body_.clear();
  // Set before the callback runs, so the callback sees a finished request and an Abort from inside
  // it does nothing.
  done_ = true;
  if (notify && onDone_) {
    // The local copy releases the callback's captures when it returns. A callback that captured
    // its own request's shared_ptr would otherwise keep that request alive.
    auto onDone = std::move(onDone_);
    onDone(*this);
  }
}

// --- the system

WebRequests::WebRequests(std::size_t maxRunning) : maxRunning_(std::max<std::size_t>(1, maxRunning)) {}

WebRequests::~WebRequests() {
  // No callbacks from here on, as they could call into a system that is half destroyed. Waiting
  // requests were never attached to `multi_`, so they need no detaching.
  for (auto& request : std::exchange(waiting_, {})) request->Finish("aborted", false);
  auto left = std::move(running_);
  for (auto& request : left) {
    // libcurl wants this order: detach each easy handle, free it (in Finish), and free the multi
    // handle last.
    LoadCurl()->multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_));
    request->Finish("aborted", false);
  }
  if (multi_) LoadCurl()->multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequests::Add(std::shared_ptr<WebRequest> request) {
  // Set before Begin, because a failed start calls Finish, which clears it again.
  request->owner_ = this;
  if (running_.size() >= maxRunning_)
    waiting_.push_back(std::move(request));
  else
    Begin(std::move(request));
}

void WebRequests::Begin(std::shared_ptr<WebRequest> request) {
  // A request that reaches here has its transfer, so the library is loaded.
  const Curl& curl = *LoadCurl();
  // Created with the first transfer and kept for all later ones.
  if (!multi_) multi_ = curl.multi_init();
  if (!multi_ ||
      curl.multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_)) != CURLM_OK) {
    // A request that fails here never enters `running_`, so it takes no slot and StartWaiting goes
    // on to the next one.
    request->Finish("could not start the transfer", true);
    return;
  }
  running_.push_back(std::move(request));
}

void WebRequests::StartWaiting() {
  while (running_.size() < maxRunning_ && !waiting_.empty()) {
    // Taken off the queue before Begin, whose failure callback may itself add requests. The loop
    // reads both sizes afresh each time round for the same reason.
    auto next = std::move(waiting_.front());
    waiting_.pop_front();
    Begin(std::move(next));
  }
}

void WebRequests::Remove(WebRequest& request) {
  auto same = [&](const auto& r) { return r.get() == &request; };
  // A request still waiting has no tie to `multi_`, so leaving the queue is all it needs.
  if (std::erase_if(waiting_, same)) return;
  LoadCurl()->multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
  std::erase_if(running_, same);
}

void WebRequests::Poll() {
  // Fills the slots that an Abort has freed since the last Poll.
  StartWaiting();
  if (!multi_ || running_.empty()) return;
  if (auto* engine = Engine::Instance()) engine->MarkFrameBusy();
  const Curl& curl = *LoadCurl();
  int stillRunning = 0;
  // Does what it can without blocking. The count it returns is not used: finished transfers are
  // read from the message queue below.
  curl.multi_perform(static_cast<CURLM*>(multi_), &stillRunning);

  struct Ended {
    std::shared_ptr<WebRequest> request;
    std::string error;
  };
  // Results are copied out first because a libcurl message does not outlive the removal of its
  // handle. The shared_ptr in each entry keeps the request alive once Remove has taken it out of
  // `running_`.
  std::vector<Ended> ended;
  int queued = 0;
  while (CURLMsg* msg = curl.multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    WebRequest* raw = nullptr;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& r) { return r.get() == raw; });
    if (it == running_.end()) continue;
    auto request = *it;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &request->responseCode_);
    CURLcode code = msg->data.result;
    std::string error;
    // The order matters. A body cut off by OnData reaches libcurl as a mere write error, so
    // `overflow_` is looked at first. A 404 is a successful transfer to libcurl (CURLE_OK), so the
    // status is checked last and gives "HTTP 404".
    if (!request->overflow_.empty())
      error = request->overflow_;
    else if (code == CURLE_FILESIZE_EXCEEDED)
      error = TooLarge(request->limits_.maxBytes);
    else if (code != CURLE_OK)
      error = request->detail_[0] ? request->detail_.data() : curl.easy_strerror(code);
    else if (request->responseCode_ >= 400)
      error = "HTTP " + std::to_string(request->responseCode_);
    ended.push_back({request, std::move(error)});
  }
  // Callbacks run after the bookkeeping, so one that starts a new download is safe.
  for (auto& e : ended) Remove(*e.request);
  for (auto& e : ended) e.request->Finish(std::move(e.error), true);
  // Gives the freed slots to waiting requests in the same frame; their transfers first move at the
  // next Poll.
  StartWaiting();
}

}  // namespace cs
#endif
