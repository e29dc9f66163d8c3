#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"

namespace cs {

// A silent back end that keeps a list of what started and stopped, and when, for tests. It also
// mixes on demand, so a test can check what would have reached the speakers.
class RecordingBackend : public AudioBackend {
 public:
  struct Event {
    enum class Kind { Play, Stop };
    Kind kind;
    VoiceId id;
    std::string clip;
    std::string source;
    bool oneShot;
    VoiceParams params;
    float listenerVolume;
    bool listenerPaused;
    double time;      // game seconds
    double realTime;  // real seconds
    bool Audible() const { return params.volume > 0.0f && listenerVolume > 0.0f && !listenerPaused; }
  };

  static constexpr int kRate = 44100;

  explicit RecordingBackend(const Clock& clock) : clock_(clock), mixer_(kRate, 2) {}

  void Start(const VoiceStart& voice) override;
  void Stop(VoiceId id) override;
  void Set(VoiceId id, const VoiceParams& params) override { mixer_.Set(id, params); }
  void SetListener(float volume, bool paused) override;

  const std::vector<Event>& events() const { return events_; }
  std::vector<Event> Plays(const std::string& clip = "") const;  // every clip when empty
  void Clear() { events_.clear(); }
  // Mixes the next `frames` stereo frames of everything still playing.
  std::vector<float> Render(int frames);

 private:
  const Clock& clock_;
  Mixer mixer_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  std::vector<Event> events_;
  std::vector<Event> playing_;  // the Play events of voices that have not stopped
};

}  // namespace cs
