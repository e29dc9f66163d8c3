#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace cs {

// The engine's audio service: hands voices of the audio sources to the back end and keeps the
// back end's listener in step with AudioListener. Creating one resets the listener.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  static AudioSystem* Find();  // the running engine's, or null

  AudioBackend& backend() { return *backend_; }

  VoiceId Start(ClipPtr clip, const VoiceParams& params, std::string source, bool oneShot);
  void Stop(VoiceId id) { backend_->Stop(id); }
  void Set(VoiceId id, const VoiceParams& params) { backend_->Set(id, params); }

  void AfterLateUpdate() override { SyncListener(); }

 private:
  void SyncListener();

  std::unique_ptr<AudioBackend> backend_;
  VoiceId nextId_ = 1;
  float listenerVolume_ = -1.0f;  // what the back end was last told
  bool listenerPaused_ = false;
};

}  // namespace cs
