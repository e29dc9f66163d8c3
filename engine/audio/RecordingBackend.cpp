/*
 * Logs voice starts and stops as events stamped with the listener state and both clock times,
 * while a mixer receives the same calls so the sound can be rendered. Each start goes into the
 * full log and into the list of playing voices, which Stop uses to recover its details.
 */
#include "engine/audio/RecordingBackend.h"

#include <algorithm>

namespace cs {

void RecordingBackend::Start(const VoiceStart& voice) {
  Event e{Event::Kind::Play,  voice.id,        voice.clip ? voice.clip->name() : "",
          voice.source,       voice.oneShot,   voice.params,
          listenerVolume_,    listenerPaused_, clock_.time,
          clock_.unscaledTime};
  events_.push_back(e);
  playing_.push_back(e);
  mixer_.Start(voice.id, voice.clip, voice.params);
}

void RecordingBackend::Stop(VoiceId id) {
  auto it = std::find_if(playing_.begin(), playing_.end(), [id](const Event& e) { return e.id == id; });
  // Stopping an id that is not listed leaves no event, so a second Stop is not logged.
  if (it == playing_.end()) return;
  // Copied before the erase invalidates the iterator; the copy keeps the clip, source and
  // parameters from the start.
  Event e = *it;
  playing_.erase(it);
  e.kind = Event::Kind::Stop;
  e.listenerVolume = listenerVolume_;
  e.listenerPaused = listenerPaused_;
  e.time = clock_.time;
  e.realTime = clock_.unscaledTime;
  events_.push_back(e);
  mixer_.Stop(id);
}

void RecordingBackend::SetListener(float volume, bool paused) {
  listenerVolume_ = volume;
  listenerPaused_ = paused;
  mixer_.SetListener(volume, paused);
}

std::vector<RecordingBackend::Event> RecordingBackend::Plays(const std::string& clip) const {
  std::vector<Event> out;
  // An empty clip name selects every start.
  for (const Event& e : events_)
    if (e.kind == Event::Kind::Play && (clip.empty() || e.clip == clip)) out.push_back(e);
  return out;
}

std::vector<float> RecordingBackend::Render(int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer_.Render(out.data(), frames);
  return out;
}

}  // namespace cs
