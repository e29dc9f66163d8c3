// Downloads in the browser, through emscripten's fetch: the same requests, limits and callbacks as
// the desktop's libcurl transfers (WebRequest.cpp). The browser connects, follows redirects and
// checks certificates itself, so the bounds kept here are the body's size, the total time and the
// number of transfers at once.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"

namespace cs {

namespace {

emscripten_fetch_t* FetchOf(void* handle) {
  return static_cast<emscripten_fetch_t*>(handle);
}

std::string TooLarge(std::size_t maxBytes) {
  return "response larger than " + std::to_string(maxBytes) + " bytes";
}

bool IsWebAddress(const std::string& url) {
  auto lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

WebRequest::WebRequest(std::string url, Callback onDone, WebLimits limits)
    : url_(std::move(url)), onDone_(std::move(onDone)), limits_(limits) {}

WebRequest::~WebRequest() {
  if (easy_) emscripten_fetch_close(FetchOf(easy_));
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, Callback onDone, WebLimits limits) {
  std::shared_ptr<WebRequest> request(new WebRequest(url, std::move(onDone), limits));
  auto* system = Engine::Instance() ? Engine::Instance()->GetSystem<WebRequests>() : nullptr;
  if (!system) {
    request->Finish("downloads are not available", true);
    return request;
  }
  if (!IsWebAddress(url)) {
    request->Finish("only http and https addresses are downloaded", true);
    return request;
  }
  system->Add(request);
  return request;
}

// Counts what arrives: a body over the bound is refused once it is known to be, and the transfer
// is closed at the next Poll, outside the browser's callback.
void WebRequest::OnFetchProgress(void* event) {
  auto* fetch = static_cast<emscripten_fetch_t*>(event);
  auto& request = *static_cast<WebRequest*>(fetch->userData);
  std::size_t max = request.limits_.maxBytes;
  if (request.overflow_.empty() && (fetch->totalBytes > max || fetch->dataOffset + fetch->numBytes > max))
    request.overflow_ = TooLarge(max);
}

void WebRequest::Abort() {
  if (done_) return;
  if (owner_) owner_->Remove(*this);
  Finish("aborted", false);
}

void WebRequest::Finish(std::string error, bool notify) {
  if (easy_) {
    emscripten_fetch_close(FetchOf(easy_));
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

WebRequests::WebRequests(std::size_t maxRunning) : maxRunning_(std::max<std::size_t>(1, maxRunning)) {}

WebRequests::~WebRequests() {
  for (auto& request : std::exchange(waiting_, {})) request->Finish("aborted", false);
  for (auto& request : std::exchange(running_, {})) request->Finish("aborted", false);
}

void WebRequests::Add(std::shared_ptr<WebRequest> request) {
  request->owner_ = this;
  if (running_.size() >= maxRunning_)
    waiting_.push_back(std::move(request));
  else
    Begin(std::move(request));
}

void WebRequests::Begin(std::shared_ptr<WebRequest> request) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, request->limits_.totalTimeoutMs));
  attr.userData = request.get();
  attr.onprogress = [](emscripten_fetch_t* fetch) { WebRequest::OnFetchProgress(fetch); };
  request->easy_ = emscripten_fetch(&attr, request->url_.c_str());
  if (!request->easy_) {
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
  std::erase_if(running_, same);
}

void WebRequests::Poll() {
  StartWaiting();
  struct Ended {
    std::shared_ptr<WebRequest> request;
    std::string error;
  };
  std::vector<Ended> ended;
  constexpr unsigned short kDone = 4;  // the XMLHttpRequest state of a transfer that has ended
  for (auto& request : running_) {
    emscripten_fetch_t* fetch = FetchOf(request->easy_);
    if (!request->overflow_.empty()) {
      ended.push_back({request, request->overflow_});
      continue;
    }
    if (fetch->readyState != kDone) continue;
    request->responseCode_ = fetch->status;
    std::string error;
    if (fetch->status == 0)
      error = std::string("the transfer failed") +
              (fetch->statusText[0] ? std::string(": ") + fetch->statusText : "");
    else if (fetch->status >= 400)
      error = "HTTP " + std::to_string(fetch->status);
    else if (static_cast<std::size_t>(fetch->numBytes) > request->limits_.maxBytes)
      error = TooLarge(request->limits_.maxBytes);
    else
      request->body_.assign(fetch->data, fetch->data + fetch->numBytes);
    ended.push_back({request, std::move(error)});
  }
  // Callbacks run after the bookkeeping, so one that starts a new download is safe.
  for (auto& e : ended) Remove(*e.request);
  for (auto& e : ended) e.request->Finish(std::move(e.error), true);
  StartWaiting();
}

}  // namespace cs
#endif
