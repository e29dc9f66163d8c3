#pragma once

namespace cs {

class ScriptRunner;

// The engine's automation commands: clicks, driving inputs, preferences and UI reads.
void AddEngineCommands(ScriptRunner& runner);

}  // namespace cs
