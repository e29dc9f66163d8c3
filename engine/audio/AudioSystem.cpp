#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"

namespace cs {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  AudioListener::Reset();
  SyncListener();
}

AudioSystem* AudioSystem::Find() {
  if (auto* engine = Engine::Instance()) return engine->GetSystem<AudioSystem>();
  return nullptr;
}

VoiceId AudioSystem::Start(ClipPtr clip, const VoiceParams& params, std::string source, bool oneShot) {
  // The listener may have changed earlier in this frame; a new voice must not slip past it.
  SyncListener();
  VoiceId id = nextId_++;
  backend_->Start(VoiceStart{id, std::move(clip), params, std::move(source), oneShot});
  return id;
}

void AudioSystem::SyncListener() {
  float volume = AudioListener::volume();
  bool paused = AudioListener::pause();
  if (volume == listenerVolume_ && paused == listenerPaused_) return;
  listenerVolume_ = volume;
  listenerPaused_ = paused;
  backend_->SetListener(volume, paused);
}

}  // namespace cs
