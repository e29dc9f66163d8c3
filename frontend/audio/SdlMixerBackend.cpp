/*
 * Opens an SDL audio device whose callback, Fill, pulls samples from the mixer, while the other
 * methods change voices under the same mutex. The mixer exists only once a device has opened, and
 * its absence turns the voice calls into no-ops. Listener settings are stored apart so that Open
 * can apply them.
 */
#include "frontend/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace cs {

SdlMixerBackend::SdlMixerBackend(bool openNow) {
  if (openNow) Open();
}

void SdlMixerBackend::Open() {
  if (opened_) return;
  // Set before trying, so a failed open is not repeated.
  opened_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return;
  }
  sdlAudio_ = true;
  // Float stereo always: SDL converts to whatever the device wants, except the rate, which we follow.
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlMixerBackend::Fill;
  want.userdata = this;
  // SDL opens the device paused. Fill uses the mixer without checking it, so the mixer must be
  // built before the unpausing below.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  deviceName_ = std::string(driver ? driver : "unknown") + " device, " + std::to_string(have.freq) + " Hz, " +
                std::to_string(have.channels) + " channels";
  mixer_.emplace(have.freq, have.channels);
  mixer_->SetListener(listenerVolume_, listenerPaused_);
  SDL_PauseAudioDevice(device_, 0);
}

SdlMixerBackend::~SdlMixerBackend() {
  // Closing first ends the callbacks, which use the mutex and the mixer destroyed after this body.
  if (device_) SDL_CloseAudioDevice(device_);
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlMixerBackend*>(self);
  std::lock_guard lock(backend->mutex_);
  Mixer& mixer = *backend->mixer_;
  // A frame is one float per channel: 8192 bytes of stereo are 8192 / (4 * 2) = 1024 frames.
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
  listenerVolume_ = volume;
  listenerPaused_ = paused;
  if (!mixer_) return;
  std::lock_guard lock(mutex_);
  mixer_->SetListener(volume, paused);
}

}  // namespace cs
