#pragma once
#include <atomic>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Threads.h"

namespace game {

// The game's synthesised clips, made once per process and shared by every sound controller, in
// the order the game first needs them: the menu music, the driving music, then the short effects.
// Making the two loops takes tens of milliseconds each, so a window has them made on a worker
// thread (ClipSynthesis) while it opens, and plays each once it is there.
class ClipBank {
 public:
  static constexpr int kCount = 12;
  static const char* Name(int index);
  // The clip when it is made; null while it is not.
  static cs::ClipPtr Made(int index);
  // The clip, made here unless another thread is making it, which is then waited for.
  static cs::ClipPtr Make(int index);
  // Forgets every clip, so a test starts from none made; no thread may be making one.
  static void Forget();

  // Whether anyone hears the clips. A run without a sound device (headless) plays them only to
  // keep time, so each is made when first played and the music loops as their length alone.
  static void SetHeard(bool heard);
  static bool heard();
};

// Makes every clip of the bank, in order, on a thread of its own at a low priority, from when it
// is added to the engine; the engine's end waits for the clip in hand and leaves the rest. Where
// there are no threads (a page that is not cross-origin isolated) it makes one clip at the end of
// each frame instead, so the first frames are drawn before the long loops are made.
class ClipSynthesis : public cs::EngineSystem {
 public:
  explicit ClipSynthesis(bool onThread = CURBSIDE_THREADS);
  ~ClipSynthesis() override;
  ClipSynthesis(const ClipSynthesis&) = delete;
  ClipSynthesis& operator=(const ClipSynthesis&) = delete;

  void EndFrame() override;

 private:
  std::atomic<bool> stop_{false};
  std::thread worker_;
  int next_ = 0;  // the next clip to make at a frame's end, when there is no thread
};

}  // namespace game
