#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace cs {

// A small step sequencer: tracks of notes on a grid of steps, made into one stereo loop.
class Sequencer {
 public:
  // What plays a track's notes; a hit ignores their pitch.
  using Instrument = Synth::Patch;

  Sequencer(const Synth& synth, float bpm, int stepsPerBeat = 4);

  double stepSeconds() const { return 60.0 / bpm_ / stepsPerBeat_; }
  int steps() const;  // of the longest track

  // Steps are separated by spaces: a note ("E4"), notes joined by '+' for a chord ("C4+E4+G4"),
  // "x" for a hit, "-" holds the previous step's notes one step longer, "." rests.
  // Throws std::invalid_argument naming a step it cannot read. Pan runs from -1 (left) to 1.
  void AddTrack(Instrument instrument, std::string_view pattern, float gain = 1.0f, float pan = 0.0f);

  // One loop as long as the longest track; shorter tracks repeat under it, and sound running past
  // the end comes back in at the start, so the clip loops without a seam. The loudest sample is
  // brought to `peak`, so arrangements come out at the same level. The clip is streamed: each
  // voice makes its frames as it plays them, so the loop is never held whole (making the clip
  // plays it through once, unheard, for its loudest sample).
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
    std::shared_ptr<const Instrument> instrument;  // shared with the streams of the loop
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
