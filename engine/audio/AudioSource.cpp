/*
 * Tracks the position of the clip's voice and of each one-shot, and mirrors their settings to the
 * audio system. Play and PlayOneShot start voices through StartVoice; LateUpdate then advances
 * each one, ends those that have run out and sends parameters for the rest. A voice id of 0 means
 * nothing is playing, so End can be called repeatedly.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace cs {

VoiceParams AudioSource::ParamsOf(const Voice& v, bool isLoop) const {
  return VoiceParams{volume * v.volumeScale, pitch, isLoop, paused_};
}

AudioSource::Voice AudioSource::StartVoice(ClipPtr c, float volumeScale, bool oneShot) {
  Voice v;
  v.clip = std::move(c);
  v.volumeScale = volumeScale;
  v.startFrame = Time::frameCount();
  VoiceParams params = ParamsOf(v, !oneShot && loop);
  if (auto* audio = AudioSystem::Find())
    v.id = audio->Start(v.clip, params, gameObject().name(), oneShot);
  else
    v.id = 1;  // still tracked, so isPlaying holds without a sound service
  // Records what Start was just given, so LateUpdate sends nothing until a parameter changes.
  if (!oneShot) sent_ = params;
  return v;
}

void AudioSource::Play() {
  End(main_);
  paused_ = false;
  if (clip) main_ = StartVoice(clip, 1.0f, false);
}

void AudioSource::Stop() {
  End(main_);
  paused_ = false;
}

void AudioSource::Pause() {
  paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(ClipPtr oneShot, float volumeScale) {
  if (oneShot) oneShots_.push_back(StartVoice(std::move(oneShot), volumeScale, true));
}

void AudioSource::End(Voice& v) {
  if (v.id == 0) return;
  if (auto* audio = AudioSystem::Find()) audio->Stop(v.id);
  v = Voice{};
}

bool AudioSource::Advance(Voice& v, bool isLoop, double realDelta) {
  // The frame that started a voice has already been spent before it began.
  if (paused_ || AudioListener::pause() || v.startFrame == Time::frameCount()) return true;
  v.position += realDelta * std::max(0.0f, pitch);
  double length = v.clip->length();
  if (v.position < length) return true;
  if (isLoop && length > 0.0) {
    // Keeps the overshoot so the loop stays in time: 2.3 seconds into a 2 second clip becomes 0.3.
    v.position = std::fmod(v.position, length);
    return true;
  }
  End(v);
  return false;
}

void AudioSource::LateUpdate() {
  double realDelta = Time::unscaledDeltaTime();
  auto* audio = AudioSystem::Find();
  if (main_.id != 0 && Advance(main_, loop, realDelta)) {
    VoiceParams params = ParamsOf(main_, loop);
    if (audio && params != sent_) audio->Set(main_.id, params);
    sent_ = params;
  }
  // One-shots keep no copy of what was last sent, so their parameters go out every frame.
  std::erase_if(oneShots_, [&](Voice& v) {
    if (!Advance(v, false, realDelta)) return true;
    if (audio) audio->Set(v.id, ParamsOf(v, false));
    return false;
  });
}

void AudioSource::OnDisable() {
  End(main_);
  for (Voice& v : oneShots_) End(v);
  oneShots_.clear();
  paused_ = false;
}

}  // namespace cs
