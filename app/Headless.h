#pragma once

namespace cs {

class Engine;
struct Options;
struct StartFiles;

// Runs the game with no window: fixed 1/60 s frames, simulated real time, as fast as it can,
// driven by the automation script opened in `files`.
int RunHeadless(const Options& options, Engine& engine, StartFiles& files);

}  // namespace cs
