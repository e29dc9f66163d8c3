#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "engine/audio/ClipReader.h"

namespace cs {

namespace {

// One note (or hit) of the loop, where it starts and how long it sounds.
struct Sounding {
  std::shared_ptr<const Synth::Patch> instrument;
  float hz, seconds;
  long long start, length;  // in frames
  float left, right;        // the track's gain on each side
};

// The loop as its streams read it: every sound in the order the loop is summed (track by track,
// each track's notes in time), so each frame adds the same floats in the same order however the
// loop is read.
struct Score {
  Synth synth;
  long long frames = 0;
  std::vector<Sounding> sounds;
  std::optional<float> scale;  // what brings the loudest sample to the peak; none for silence
};

class LoopStream : public ClipStream {
 public:
  explicit LoopStream(std::shared_ptr<const Score> score)
      : score_(std::move(score)), playing_(score_->sounds.size()) {}

  void Read(int first, int count, std::int16_t* out) override {
    const std::vector<float>& mix = Mix(first, count);
    for (std::size_t i = 0; i < mix.size(); ++i)
      out[i] = AudioClip::To16Bit(score_->scale ? mix[i] * *score_->scale : mix[i]);
  }

  // The stereo sums of `count` frames from `first`, before the peak is brought.
  const std::vector<float>& Mix(long long first, long long count) {
    mix_.assign(static_cast<std::size_t>(count) * 2, 0.0f);
    const long long end = first + count;
    for (std::size_t k = 0; k < score_->sounds.size(); ++k) {
      const Sounding& sound = score_->sounds[k];
      // Sound running past the loop's end comes in again at its start: each time round is a span.
      for (long long from = sound.start; from + sound.length > first; from -= score_->frames) {
        const long long a = std::max(from, first), b = std::min(from + sound.length, end);
        if (a < b) Add(k, a - from, a - first, b - a);
      }
    }
    return mix_;
  }

 private:
  // Samples `at`.. of sound `k` into the mix from frame `to` of the block.
  void Add(std::size_t k, long long at, long long to, long long count) {
    const Sounding& sound = score_->sounds[k];
    Playing& p = playing_[k];
    if (!p.voice || p.next != at) {  // a jump, or the first time round: the note from its start
      p.voice.emplace(score_->synth, *sound.instrument, sound.hz, sound.seconds);
      for (p.next = 0; p.next < at; ++p.next) p.voice->Next();
    }
    for (long long f = to; f < to + count; ++f, ++p.next) {
      const float x = p.voice->Next();
      mix_[static_cast<std::size_t>(f) * 2] += x * sound.left;
      mix_[static_cast<std::size_t>(f) * 2 + 1] += x * sound.right;
    }
    if (p.next == sound.length) p.voice.reset();
  }

  struct Playing {
    std::optional<Synth::Voice> voice;
    long long next = 0;  // the sample the voice makes next
  };
  std::shared_ptr<const Score> score_;
  std::vector<Playing> playing_;
  std::vector<float> mix_;
};

}  // namespace

Sequencer::Sequencer(const Synth& synth, float bpm, int stepsPerBeat)
    : synth_(synth), bpm_(bpm), stepsPerBeat_(stepsPerBeat) {}

int Sequencer::steps() const {
  int n = 0;
  for (const Track& t : tracks_) n = std::max(n, t.steps);
  return n;
}

void Sequencer::AddTrack(Instrument instrument, std::string_view pattern, float gain, float pan) {
  Track track{std::make_shared<const Instrument>(std::move(instrument)), {}, 0, gain, pan};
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
  auto score = std::make_shared<Score>();
  score->synth = synth_;
  score->frames = static_cast<long long>(loopFrames());
  for (const Track& track : tracks_) {
    float angle = (std::clamp(track.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    float left = std::cos(angle) * track.gain;
    float right = std::sin(angle) * track.gain;
    for (int repeat = 0; repeat * track.steps < total; ++repeat) {
      for (const Note& note : track.notes) {
        int step = repeat * track.steps + note.step;
        if (step >= total) break;
        auto start = std::llround(step * stepSeconds() * synth_.sampleRate());
        float seconds = static_cast<float>(note.length * stepSeconds());
        for (float hz : note.hz) {
          const auto length =
              static_cast<long long>(Synth::Voice(synth_, *track.instrument, hz, seconds).length());
          score->sounds.push_back({track.instrument, hz, seconds, start, length, left, right});
        }
      }
    }
  }
  // Once through, unheard, for the loudest sample.
  float top = 0.0f;
  LoopStream once(score);
  for (long long first = 0; first < score->frames; first += ClipReader::kBlockFrames)
    for (float x : once.Mix(first, std::min<long long>(ClipReader::kBlockFrames, score->frames - first)))
      top = std::max(top, std::abs(x));
  if (top > 0.0f) score->scale = peak / top;
  std::shared_ptr<const Score> shared = std::move(score);
  return AudioClip::Streamed(std::move(name), synth_.sampleRate(), 2, static_cast<int>(shared->frames),
                             [shared] { return std::make_unique<LoopStream>(shared); });
}

}  // namespace cs
