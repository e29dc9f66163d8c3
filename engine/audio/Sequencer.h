#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace cs {

// A small step sequencer: tracks of notes on a grid of steps, rendered into one stereo loop.
class Sequencer {
 public:
  // Renders one note (or hit) of `hz` held for `seconds`; unpitched instruments ignore hz.
  using Instrument = std::function<Synth::Buffer(float hz, float seconds)>;

  Sequencer(const Synth& synth, float bpm, int stepsPerBeat = 4);

  double stepSeconds() const { return 60.0 / bpm_ / stepsPerBeat_; }
  int steps() const;  // of the longest track

  // Steps are separated by spaces: a note ("E4"), notes joined by '+' for a chord ("C4+E4+G4"),
  // "x" for a hit, "-" holds the previous step's notes one step longer, "." rests.
  // Throws std::invalid_argument naming a step it cannot read. Pan runs from -1 (left) to 1.
  void AddTrack(Instrument instrument, std::string_view pattern, float gain = 1.0f, float pan = 0.0f);

  // One loop as long as the longest track; shorter tracks repeat under it, and sound running past
  // the end comes back in at the start, so the clip loops without a seam. The loudest sample is
  // brought to `peak`, so arrangements come out at the same level.
  ClipPtr Render(std::string name, float peak = 0.8f) const;
  // The loop's length without its sound, for a run nobody hears (AudioClip::Silent).
  ClipPtr Silent(std::string name) const;

 private:
  std::size_t loopFrames() const;

  struct Note {
    int step;
    int length;  // in steps
    std::vector<float> hz;
  };
  struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    int steps;
    float gain;
    float pan;
  };

  const Synth& synth_;
  float bpm_;
  int stepsPerBeat_;
  std::vector<Track> tracks_;
};

}  // namespace cs
