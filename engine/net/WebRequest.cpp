#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/net/WebRequests.h"

namespace cs {

namespace {

std::string TooLarge(std::size_t maxBytes) {
  return "response larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

WebRequest::WebRequest(std::string url, Callback onDone, WebLimits limits)
    : url_(std::move(url)), onDone_(std::move(onDone)), limits_(limits) {}

WebRequest::~WebRequest() {
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, Callback onDone, WebLimits limits) {
  std::shared_ptr<WebRequest> request(new WebRequest(url, std::move(onDone), limits));
  auto* system = Engine::Instance() ? Engine::Instance()->GetSystem<WebRequests>() : nullptr;
  if (!system) {
    request->Finish("downloads are not available", true);
    return request;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->Finish("could not start the transfer", true);
    return request;
  }
  request->easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only the web: no file:, no other scheme, neither asked for nor reached by a redirect.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Rejects a declared length up front; the data callback counts what actually arrives.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->detail_.data());
  system->Add(request);
  return request;
}

std::size_t WebRequest::OnData(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<WebRequest*>(self);
  std::size_t n = size * count;
  if (n > request.limits_.maxBytes - request.body_.size()) {
    request.overflow_ = TooLarge(request.limits_.maxBytes);
    return 0;  // anything but n ends the transfer
  }
  request.body_.insert(request.body_.end(), data, data + n);
  return n;
}

void WebRequest::Abort() {
  if (done_) return;
  if (owner_) owner_->Remove(*this);
  Finish("aborted", false);
}

void WebRequest::Finish(std::string error, bool notify) {
  if (easy_) {
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
  }
  owner_ = nullptr;
  error_ = std::move(error);
  if (!error_.empty()) body_.clear();
  done_ = true;
  if (notify && onDone_) {
    auto onDone = std::move(onDone_);
    onDone(*this);
  }
}

// --- the system

WebRequests::WebRequests(std::size_t maxRunning) : maxRunning_(std::max<std::size_t>(1, maxRunning)) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (initialised) multi_ = curl_multi_init();
}

WebRequests::~WebRequests() {
  for (auto& request : std::exchange(waiting_, {})) request->Finish("aborted", false);
  auto left = std::move(running_);
  for (auto& request : left) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_));
    request->Finish("aborted", false);
  }
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequests::Add(std::shared_ptr<WebRequest> request) {
  request->owner_ = this;
  if (running_.size() >= maxRunning_)
    waiting_.push_back(std::move(request));
  else
    Begin(std::move(request));
}

void WebRequests::Begin(std::shared_ptr<WebRequest> request) {
  if (!multi_ ||
      curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_)) != CURLM_OK) {
    request->Finish("could not start the transfer", true);
    return;
  }
  running_.push_back(std::move(request));
}

void WebRequests::StartWaiting() {
  while (running_.size() < maxRunning_ && !waiting_.empty()) {
    auto next = std::move(waiting_.front());
    waiting_.pop_front();
    Begin(std::move(next));
  }
}

void WebRequests::Remove(WebRequest& request) {
  auto same = [&](const auto& r) { return r.get() == &request; };
  if (std::erase_if(waiting_, same)) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
  std::erase_if(running_, same);
}

void WebRequests::Poll() {
  StartWaiting();
  if (!multi_ || running_.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &stillRunning);

  struct Ended {
    std::shared_ptr<WebRequest> request;
    std::string error;
  };
  std::vector<Ended> ended;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    WebRequest* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& r) { return r.get() == raw; });
    if (it == running_.end()) continue;
    auto request = *it;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &request->responseCode_);
    CURLcode code = msg->data.result;
    std::string error;
    if (!request->overflow_.empty())
      error = request->overflow_;
    else if (code == CURLE_FILESIZE_EXCEEDED)
      error = TooLarge(request->limits_.maxBytes);
    else if (code != CURLE_OK)
      error = request->detail_[0] ? request->detail_.data() : curl_easy_strerror(code);
    else if (request->responseCode_ >= 400)
      error = "HTTP " + std::to_string(request->responseCode_);
    ended.push_back({request, std::move(error)});
  }
  // Callbacks run after the bookkeeping, so one that starts a new download is safe.
  for (auto& e : ended) Remove(*e.request);
  for (auto& e : ended) e.request->Finish(std::move(e.error), true);
  StartWaiting();
}

}  // namespace cs
