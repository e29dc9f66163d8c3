#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace cs {

Sequencer::Sequencer(const Synth& synth, float bpm, int stepsPerBeat)
    : synth_(synth), bpm_(bpm), stepsPerBeat_(stepsPerBeat) {}

int Sequencer::steps() const {
  int n = 0;
  for (const Track& t : tracks_) n = std::max(n, t.steps);
  return n;
}

void Sequencer::AddTrack(Instrument instrument, std::string_view pattern, float gain, float pan) {
  Track track{std::move(instrument), {}, 0, gain, pan};
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    if (pattern[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = std::min(pattern.find(' ', pos), pattern.size());
    std::string_view step = pattern.substr(pos, end - pos);
    pos = end;
    int at = track.steps++;
    if (step == ".") continue;
    if (step == "-") {
      if (!track.notes.empty() && track.notes.back().step + track.notes.back().length == at)
        track.notes.back().length++;
      continue;
    }
    Note note{at, 1, {}};
    if (step == "x") {
      note.hz.push_back(0.0f);
    } else {
      for (std::size_t p = 0; p <= step.size();) {
        std::size_t plus = std::min(step.find('+', p), step.size());
        float hz = Synth::NoteFrequency(step.substr(p, plus - p));
        if (hz <= 0.0f)
          throw std::invalid_argument("sequencer: cannot read the step '" + std::string(step) + "'");
        note.hz.push_back(hz);
        p = plus + 1;
      }
    }
    track.notes.push_back(std::move(note));
  }
  tracks_.push_back(std::move(track));
}

std::size_t Sequencer::loopFrames() const {
  return static_cast<std::size_t>(std::llround(steps() * stepSeconds() * synth_.sampleRate()));
}

ClipPtr Sequencer::Silent(std::string name) const {
  return AudioClip::Silent(std::move(name), synth_.sampleRate(), 2, static_cast<int>(loopFrames()));
}

ClipPtr Sequencer::Render(std::string name, float peak) const {
  const int total = steps();
  const std::size_t frames = loopFrames();
  std::vector<float> stereo(frames * 2, 0.0f);
  for (const Track& track : tracks_) {
    float angle = (std::clamp(track.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    float left = std::cos(angle) * track.gain;
    float right = std::sin(angle) * track.gain;
    for (int repeat = 0; repeat * track.steps < total; ++repeat) {
      for (const Note& note : track.notes) {
        int step = repeat * track.steps + note.step;
        if (step >= total) break;
        auto start = static_cast<std::size_t>(std::llround(step * stepSeconds() * synth_.sampleRate()));
        float seconds = static_cast<float>(note.length * stepSeconds());
        for (float hz : note.hz) {
          Synth::Buffer sound = track.instrument(hz, seconds);
          for (std::size_t i = 0; i < sound.size(); ++i) {
            std::size_t f = (start + i) % frames;
            stereo[f * 2] += sound[i] * left;
            stereo[f * 2 + 1] += sound[i] * right;
          }
        }
      }
    }
  }
  Synth::Normalize(stereo, peak);
  return AudioClip::FromFloat(std::move(name), synth_.sampleRate(), 2, stereo);
}

}  // namespace cs
