#include "engine/render/PictureDecodes.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"

namespace cs {

using WallClock = std::chrono::steady_clock;  // a watchdog on the worker, not game time

struct PictureDecodes::Shared {
  struct Job {
    std::uint64_t id;
    std::vector<std::uint8_t> bytes;
    PictureLimits limits;
  };
  struct Result {
    std::shared_ptr<const Sprite> picture;
    std::string error;
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::map<std::uint64_t, Result> results;
  std::uint64_t current = 0;  // the job the worker is on, 0 when idle
  WallClock::time_point currentSince;
  int generation = 0;  // a worker whose decode was given up is replaced; the old one leaves when it ends
  bool stopping = false;
  bool onThread = true;
  bool started = false;  // the worker comes with the first picture: most runs decode none

  static void Start(const std::shared_ptr<Shared>& shared) {
    std::thread([shared, generation = shared->generation] { shared->Work(generation); }).detach();
  }

  void DecodeHere() {
    if (jobs.empty()) return;
    Job job = std::move(jobs.front());
    jobs.pop_front();
    Result& result = results[job.id];
    result.picture = DecodePicture(job.bytes, job.limits, result.error);
  }

  void Work(int mine) {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || !jobs.empty(); });
      if (stopping || mine != generation) return;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      current = job.id;
      currentSince = WallClock::now();
      lock.unlock();
      Result result;
      result.picture = DecodePicture(job.bytes, job.limits, result.error);
      lock.lock();
      if (mine != generation) return;
      current = 0;
      results[job.id] = std::move(result);
    }
  }
};

PictureDecodes::PictureDecodes(double timeLimitSeconds, bool onThread)
    : shared_(std::make_shared<Shared>()), timeLimit_(timeLimitSeconds) {
  shared_->onThread = onThread;
}

PictureDecodes::~PictureDecodes() {
  // The worker holds its own share of the state, so it may finish a last decode after this.
  std::lock_guard lock(shared_->mutex);
  shared_->stopping = true;
  shared_->wake.notify_all();
}

void PictureDecodes::Decode(std::vector<std::uint8_t> bytes, PictureLimits limits, Done done) {
  std::uint64_t id = nextId_++;
  waiting_.push_back({id, std::move(done)});
  std::lock_guard lock(shared_->mutex);
  shared_->jobs.push_back({id, std::move(bytes), limits});
  if (shared_->onThread && !shared_->started) {
    shared_->started = true;
    Shared::Start(shared_);
  }
  shared_->wake.notify_one();
}

void PictureDecodes::DecodeSoon(std::vector<std::uint8_t> bytes, PictureLimits limits, Done done) {
  if (auto* engine = Engine::Instance())
    if (auto* decodes = engine->GetSystem<PictureDecodes>()) {
      decodes->Decode(std::move(bytes), limits, std::move(done));
      return;
    }
  std::string error;
  auto picture = DecodePicture(bytes, limits, error);
  done(std::move(picture), error);
}

void PictureDecodes::Poll() {
  if (waiting_.empty()) return;
  std::map<std::uint64_t, Shared::Result> ended;
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->onThread) shared_->DecodeHere();
    ended.swap(shared_->results);
    if (shared_->current &&
        std::chrono::duration<double>(WallClock::now() - shared_->currentSince).count() > timeLimit_) {
      ended[shared_->current] = {nullptr, "picture took longer than " + std::to_string(int(timeLimit_)) +
                                              " s to decode and was given up"};
      shared_->current = 0;
      ++shared_->generation;
      Shared::Start(shared_);
    }
  }
  // Callbacks run after the bookkeeping, so one that asks for another decode is safe.
  std::vector<std::pair<Done, Shared::Result>> calls;
  for (auto& [id, result] : ended) {
    auto it =
        std::find_if(waiting_.begin(), waiting_.end(), [id = id](const Waiting& w) { return w.id == id; });
    if (it == waiting_.end()) continue;  // given up earlier
    calls.emplace_back(std::move(it->done), std::move(result));
    waiting_.erase(it);
  }
  for (auto& [done, result] : calls) done(std::move(result.picture), result.error);
}

}  // namespace cs
