#pragma once

// The build list: the start scene sits at position 0 and is never loaded by name.
inline constexpr const char* kStartScene = "Start";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGamePlayScene = "GamePlay";
