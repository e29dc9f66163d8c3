#include "frontend/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/core/Log.h"

namespace cs {

SdlMixerBackend::SdlMixerBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return;
  }
  sdlAudio_ = true;
  // Float stereo always: SDL converts to whatever the device wants, except the rate, which we follow.
  if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    Log::Info(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
    return;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  const char* driver = SDL_GetCurrentAudioDriver();
  device_ = std::string(driver ? driver : "unknown") + " device, " + std::to_string(rate) + " Hz, " +
            std::to_string(channels) + " channels";
  mixer_.emplace(rate, channels);
  Mix_HookMusic(&SdlMixerBackend::Fill, this);
}

SdlMixerBackend::~SdlMixerBackend() {
  if (mixer_) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
  }
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlMixerBackend*>(self);
  std::lock_guard lock(backend->mutex_);
  Mixer& mixer = *backend->mixer_;
  int frames = bytes / static_cast<int>(sizeof(float) * mixer.outputChannels());
  mixer.Render(reinterpret_cast<float*>(stream), frames);
}

void SdlMixerBackend::Start(const VoiceStart& voice) {
  if (!mixer_) return;
  std::lock_guard lock(mutex_);
  mixer_->Start(voice.id, voice.clip, voice.params);
}

void SdlMixerBackend::Stop(VoiceId id) {
  if (!mixer_) return;
  std::lock_guard lock(mutex_);
  mixer_->Stop(id);
}

void SdlMixerBackend::Set(VoiceId id, const VoiceParams& params) {
  if (!mixer_) return;
  std::lock_guard lock(mutex_);
  mixer_->Set(id, params);
}

void SdlMixerBackend::SetListener(float volume, bool paused) {
  if (!mixer_) return;
  std::lock_guard lock(mutex_);
  mixer_->SetListener(volume, paused);
}

}  // namespace cs
