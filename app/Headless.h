#pragma once

namespace cs {

class Engine;
struct Options;

// Runs the game with no window: fixed 1/60 s frames, simulated real time, as fast as it can,
// driven by an automation script when one is given.
int RunHeadless(const Options& options, Engine& engine);

}  // namespace cs
