#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Threads.h"
#include "engine/render/PictureDecoder.h"

namespace cs {

// Decodes pictures from outside on a worker thread, so no picture can hold up a frame. Results
// are handed back on the main loop (BeginFrame), in the order the decodes end. A decode that runs
// longer than the time bound is given up: its caller hears of the failure at once and whatever it
// yields later is dropped. Uploading to the GPU stays with the renderer on the main thread.
// Without a worker (a build with no threads) each Poll decodes one waiting picture on the caller's
// thread; the size limits, checked before any pixel is decoded, bound how long that takes.
class PictureDecodes : public EngineSystem {
 public:
  using Done = std::function<void(std::shared_ptr<const Sprite> picture, const std::string& error)>;

  explicit PictureDecodes(double timeLimitSeconds = 5.0, bool onThread = CURBSIDE_THREADS);
  ~PictureDecodes() override;
  PictureDecodes(const PictureDecodes&) = delete;
  PictureDecodes& operator=(const PictureDecodes&) = delete;

  // Queues a decode; `done` runs on a later Poll, never inside this call.
  void Decode(std::vector<std::uint8_t> bytes, PictureLimits limits, Done done);
  // Decodes through the engine's system when it has one, else here and now (tests, tools).
  static void DecodeSoon(std::vector<std::uint8_t> bytes, PictureLimits limits, Done done);

  void BeginFrame() override { Poll(); }
  void Poll();
  // Decodes asked for whose callback has not run yet.
  std::size_t Pending() const { return waiting_.size(); }

 private:
  struct Shared;
  struct Waiting {
    std::uint64_t id;
    Done done;
  };
  std::shared_ptr<Shared> shared_;
  std::vector<Waiting> waiting_;
  std::uint64_t nextId_ = 1;
  double timeLimit_;
};

}  // namespace cs
