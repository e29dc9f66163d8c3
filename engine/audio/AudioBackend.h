#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace cs {

using VoiceId = std::uint64_t;

// What a playing voice can change while it plays.
struct VoiceParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool paused = false;
  bool operator==(const VoiceParams&) const = default;
};

struct VoiceStart {
  VoiceId id = 0;
  ClipPtr clip;
  VoiceParams params;
  std::string source;  // name of the source's object, for the log and the recorder
  bool oneShot = false;
};

// Where voices go: a sound device, or a recorder in tests. Stop and Set of a voice that has
// already ended are harmless.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const VoiceStart& voice) = 0;
  virtual void Stop(VoiceId id) = 0;
  virtual void Set(VoiceId id, const VoiceParams& params) = 0;
  virtual void SetListener(float volume, bool paused) = 0;
};

}  // namespace cs
