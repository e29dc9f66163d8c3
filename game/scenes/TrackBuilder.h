#pragma once
#include <vector>

namespace game {

class GameManager;
struct TrackData;

// Gives the session what endless mode is built from: a template per track piece, the car's start
// marker and the first piece's attach point. The pieces themselves are made by the session's pool.
void BuildTracks(GameManager& gm, const std::vector<TrackData>& tracks);

}  // namespace game
