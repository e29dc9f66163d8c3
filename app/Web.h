#pragma once

namespace cs {

class Engine;
class FrameLoop;

// The page's back ends: addresses open in a new tab, and the data folder (IndexedDB through IDBFS)
// is copied to the browser's storage after every durable write. Set before the game starts.
void UseBrowserServices();

// Hands the frame loop to the browser, which calls one frame per animation frame; never returns.
// The game's script commands are open to the page meanwhile: curbside_command(line) runs one line
// and returns what it printed.
[[noreturn]] void RunInBrowser(Engine& engine, FrameLoop& loop);

}  // namespace cs
