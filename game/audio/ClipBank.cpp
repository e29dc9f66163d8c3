/*
 * Holds one shared set of synthesised clips, made on demand or ahead of time. Make claims a slot
 * under the mutex, synthesises with the mutex released, then stores the clip and wakes whoever
 * waits for it; Made only looks. ClipSynthesis calls Make for each index in turn, from a worker
 * thread or one per frame.
 */
#include "game/audio/ClipBank.h"

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <string>

#include "game/art/StockClips.h"

namespace game {

namespace {

using Maker = cs::ClipPtr (*)(std::string);
// An index means the same clip here, in kNames and in SoundController::Clips, and kScores must
// match the first entries. The assertion below checks lengths, not order.
constexpr Maker kMakers[] = {
    StockClips::CalmLoop,      StockClips::DrivingLoop, StockClips::Click, StockClips::Siren,
    StockClips::SuccessJingle, StockClips::FailJingle,  StockClips::Buzz,  StockClips::Chime,
    StockClips::Tick,          StockClips::HighTick,    StockClips::Crash, StockClips::Sparkle,
};
constexpr const char* kNames[] = {
    "menu_music_clip", "ingame_music_clip", "btn_sound_clip", "In_Game_Siren",
    "level_complete",  "game_over",         "wrongParking",   "rightParking",
    "timerCounter",    "finalTimeCounter",  "carCrash",       "starsCollect",
};
constexpr int kCount = ClipBank::kCount;
static_assert(std::size(kMakers) == kCount && std::size(kNames) == kCount);
// The music loops, first in the bank, as their scores: what a run nobody hears takes their length from.
using Score = cs::Sequencer (*)();
constexpr Score kScores[] = {StockClips::CalmArrangement, StockClips::DrivingArrangement};

std::atomic<bool> clipsHeard{true};

struct Bank {
  std::mutex mutex;
  std::condition_variable made;
  std::array<cs::ClipPtr, kCount> clips;
  std::array<bool, kCount> making{};
};

Bank& TheBank() {
  static Bank bank;
  return bank;
}

}  // namespace

const char* ClipBank::Name(int index) {
  return kNames[index];
}

cs::ClipPtr ClipBank::Made(int index) {
  Bank& bank = TheBank();
  std::lock_guard lock(bank.mutex);
  return bank.clips[index];
}

cs::ClipPtr ClipBank::Make(int index) {
  Bank& bank = TheBank();
  std::unique_lock lock(bank.mutex);
  if (!bank.clips[index] && !bank.making[index]) {
    bank.making[index] = true;
    // Released during synthesis, so that Made can answer at once and other clips can be made
    // meanwhile.
    lock.unlock();
    cs::ClipPtr clip = !clipsHeard && index < static_cast<int>(std::size(kScores))
                           ? kScores[index]().Silent(kNames[index])
                           : kMakers[index](kNames[index]);
    lock.lock();
    bank.clips[index] = std::move(clip);
    bank.making[index] = false;
    bank.made.notify_all();
  }
  // Passes straight through if the clip is there; otherwise sleeps until the thread making it
  // stores it.
  bank.made.wait(lock, [&] { return bank.clips[index] != nullptr; });
  return bank.clips[index];
}

void ClipBank::Forget() {
  Bank& bank = TheBank();
  std::lock_guard lock(bank.mutex);
  bank.clips = {};
}

void ClipBank::SetHeard(bool heard) {
  // The exchange yields the old value, so repeating a setting keeps the clips.
  if (clipsHeard.exchange(heard) != heard) Forget();  // those made are of the other kind
}

bool ClipBank::heard() {
  return clipsHeard;
}

ClipSynthesis::ClipSynthesis(bool onThread) {
  if (!onThread) return;
  worker_ = std::thread([this] {
    // A little behind the main thread, so that on a single core the window opens first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
    for (int i = 0; i < kCount && !stop_; ++i) ClipBank::Make(i);
  });
}

ClipSynthesis::~ClipSynthesis() {
  // Set before joining, or the join would wait for every remaining clip.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void ClipSynthesis::EndFrame() {
  if (!worker_.joinable() && next_ < kCount) ClipBank::Make(next_++);
}

}  // namespace game
