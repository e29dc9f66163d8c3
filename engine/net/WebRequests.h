#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace cs {

class WebRequest;

// Drives every running download from the frame: each frame does what the sockets allow without
// waiting, so no frame is slowed by a transfer. Destroying the system aborts what is left.
class WebRequests : public EngineSystem {
 public:
  WebRequests();
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  void BeginFrame() override { Poll(); }
  // Advances the transfers and runs the callbacks of the finished ones.
  void Poll();
  std::size_t Running() const { return running_.size(); }

 private:
  friend class WebRequest;
  void Add(std::shared_ptr<WebRequest> request);
  void Remove(WebRequest& request);

  void* multi_ = nullptr;
  std::vector<std::shared_ptr<WebRequest>> running_;
};

}  // namespace cs
