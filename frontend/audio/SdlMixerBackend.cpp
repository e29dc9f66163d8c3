#include "frontend/audio/SdlMixerBackend.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace cs {

namespace {

extern "C" void AlsaToDebugLog(const char*, int, const char*, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Log::Debug(std::string("ALSA: ") + text);
}

// ALSA prints its own errors to standard error: a machine without a sound card got eight lines at
// every look for a device. SDL has loaded the library by now; its lines go to the debug log.
void QuietAlsa() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::string(driver) != "alsa") return;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&AlsaToDebugLog);
  // The handle stays open, so the library and its handler stay while SDL loads and unloads it.
}

}  // namespace

SdlMixerBackend::SdlMixerBackend(bool openNow) {
  if (openNow) Open();
}

void SdlMixerBackend::Open() {
  if (opened_) return;
  opened_ = true;
  TryOpen();
}

bool SdlMixerBackend::TryOpen() {
  lastTry_ = SDL_GetTicks64();
  std::string why;
  if (!sdlAudio_) {
    sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (sdlAudio_) QuietAlsa();
  }
  if (sdlAudio_) {
    // Float stereo always: SDL converts to whatever the device wants, except the rate, which we
    // follow, until the mixer has one: a device found later is fed at the same rate.
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_ ? mixer_->outputRate() : 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlMixerBackend::Fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, mixer_ ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ != 0) {
      const char* driver = SDL_GetCurrentAudioDriver();
      deviceName_ = std::string(driver ? driver : "unknown") + " device, " + std::to_string(have.freq) +
                    " Hz, " + std::to_string(have.channels) + " channels";
      if (saidSilent_) Log::Info("audio: a sound device appeared: " + deviceName_);
      saidSilent_ = false;
      std::lock_guard lock(mutex_);
      if (!mixer_) mixer_.emplace(have.freq, have.channels);
      mixer_->SetListener(listenerVolume_, listenerPaused_);
      SDL_PauseAudioDevice(device_, 0);
      return true;
    }
  }
  // Looping sounds wait in the mixer for a device; until the first one it runs at the usual rate.
  if (!mixer_) mixer_.emplace(44100, 2);
  deviceName_ = "none";
  if (!saidSilent_)
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() +
              "), playing silently until one appears");
  saidSilent_ = true;
  return false;
}

void SdlMixerBackend::Handle(const SDL_Event& event) {
  const bool audio = event.type == SDL_AUDIODEVICEADDED || event.type == SDL_AUDIODEVICEREMOVED;
  if (!opened_ || !audio || event.adevice.iscapture) return;
  if (event.type == SDL_AUDIODEVICEREMOVED && device_ != 0 && event.adevice.which == device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    deviceName_ = "none";
    saidSilent_ = true;
    Log::Info("audio: the sound device went away; playing silently until one appears");
  } else if (event.type == SDL_AUDIODEVICEADDED && device_ == 0) {
    TryOpen();
  }
}

void SdlMixerBackend::Retry(Uint64 now) {
  if (opened_ && device_ == 0 && now - lastTry_ >= kRetryMilliseconds) TryOpen();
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
  // Without a device a one-shot would wait and then sound late, all at once with the others.
  if (!mixer_ || (!device_ && !voice.params.loop)) return;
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
