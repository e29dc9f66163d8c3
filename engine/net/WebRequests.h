#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace cs {

class WebRequest;

// Drives every running download from the frame: each frame does what the sockets allow without
// waiting, so no frame is slowed by a transfer. At most `maxRunning` transfers hold a connection at
// once; the others wait their turn in the order they were asked for, so a long list of pictures
// cannot use up the process's file descriptors. Destroying the system aborts what is left.
class WebRequests : public EngineSystem {
 public:
  static constexpr std::size_t kMaxRunning = 4;

  explicit WebRequests(std::size_t maxRunning = kMaxRunning);
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  void BeginFrame() override { Poll(); }
  // Advances the transfers and runs the callbacks of the finished ones.
  void Poll();
  // Transfers not yet finished, the waiting ones included.
  std::size_t Running() const { return running_.size() + waiting_.size(); }
  // Transfers holding a connection now.
  std::size_t Active() const { return running_.size(); }

 private:
  friend class WebRequest;
  void Add(std::shared_ptr<WebRequest> request);
  void Remove(WebRequest& request);
  void Begin(std::shared_ptr<WebRequest> request);
  void StartWaiting();

  void* multi_ = nullptr;
  std::size_t maxRunning_;
  std::vector<std::shared_ptr<WebRequest>> running_;
  std::deque<std::shared_ptr<WebRequest>> waiting_;
};

}  // namespace cs
