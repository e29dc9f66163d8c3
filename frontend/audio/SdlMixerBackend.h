#pragma once
#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace cs {

// Plays our Mixer through SDL's sound device: the device's thread asks the mixer for each buffer,
// so pitch, looping and the limiter stay ours and no decoder library is loaded. With no device
// (CI, a headless box, headphones unplugged) it logs one line and the game plays silently: looping
// sounds (the music) are kept, others are dropped, and a device is opened once one appears.
class SdlMixerBackend : public AudioBackend {
 public:
  // How often a missing device is looked for again, besides SDL's own word that one was added.
  static constexpr Uint64 kRetryMilliseconds = 5000;

  // Opens the device now, or with `openNow` false once Open is called: a window opens it after
  // its first frame, which needs no sound. Until then voices are not kept; the listener is.
  explicit SdlMixerBackend(bool openNow = true);
  void Open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  // A device that was added or went away (SDL's audio device events; others are ignored).
  void Handle(const SDL_Event& event);
  // Looks for a device again when none is open and the last try was long enough ago.
  void Retry(Uint64 nowMilliseconds);

  bool isOpen() const { return device_ != 0; }
  std::uint32_t deviceId() const { return device_; }  // SDL's id of the open device; 0 without one
  int sampleRate() const { return device_ ? mixer_->outputRate() : 0; }
  // The open device, for the log: SDL's driver, rate and channels; "none" without one.
  const std::string& device() const { return deviceName_; }

  void Start(const VoiceStart& voice) override;
  void Stop(VoiceId id) override;
  void Set(VoiceId id, const VoiceParams& params) override;
  void SetListener(float volume, bool paused) override;

 private:
  bool TryOpen();
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  bool sdlAudio_ = false, opened_ = false, saidSilent_ = false;
  Uint64 lastTry_ = 0;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  std::uint32_t device_ = 0;  // SDL's id of the open device
  std::mutex mutex_;          // the device's thread renders while the game thread changes voices
  std::optional<Mixer> mixer_;
  std::string deviceName_ = "none";
};

}  // namespace cs
