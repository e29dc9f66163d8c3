#pragma once
#include "game/Game.h"

// Which ad network serves the ad manager: none (no manager at all), the desktop one that draws
// test ads, or the scripted one that automation fills and closes on command.
enum class AdBackEnd { None, Desktop, Scripted };

// The composition root's one choice of back ends: the given audio (a silent recording one when
// none is given), the chosen ad network, analytics written as JSON lines and a local game-services
// profile, both in the data directory. Tests and benchmarks use it too, so they run what ships.
void ChooseBackEnds(cs::Engine& engine, GameSetup& setup, AdBackEnd ads);

// The automation commands of the chosen back ends: the scripted ad network's, when it runs.
void AddBackEndCommands(cs::Engine& engine, cs::ScriptRunner& runner);
