#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace cs {

// Plays our Mixer through SDL's sound device: the device's thread asks the mixer for each buffer,
// so pitch, looping and the limiter stay ours and no decoder library is loaded. With no device
// (CI, a headless box) it logs one line and every call does nothing.
class SdlMixerBackend : public AudioBackend {
 public:
  // Opens the device now, or with `openNow` false once Open is called: a window opens it after
  // its first frame, which needs no sound. Until then voices are not kept; the listener is.
  explicit SdlMixerBackend(bool openNow = true);
  void Open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  bool isOpen() const { return mixer_.has_value(); }
  int sampleRate() const { return mixer_ ? mixer_->outputRate() : 0; }
  // The open device, for the log: SDL's driver, rate and channels; "none" without one.
  const std::string& device() const { return deviceName_; }

  void Start(const VoiceStart& voice) override;
  void Stop(VoiceId id) override;
  void Set(VoiceId id, const VoiceParams& params) override;
  void SetListener(float volume, bool paused) override;

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  bool sdlAudio_ = false, opened_ = false;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  std::uint32_t device_ = 0;  // SDL's id of the open device
  std::mutex mutex_;          // the device's thread renders while the game thread changes voices
  std::optional<Mixer> mixer_;
  std::string deviceName_ = "none";
};

}  // namespace cs
