#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/content/LevelCatalog.h"

namespace game {

// A solid slab to drive on, its top `height` above the ground: a bridge deck, a landing.
struct DeckData {
  GroundPose pose;
  float length = 10.0f;
  float width = 8.0f;
  float height = 0.0f;
  float thickness = 0.8f;
};

// A wedge rising along its heading from `base` to `height` over its length; `pose` is its middle.
struct RampData {
  GroundPose pose;
  float length = 12.0f;
  float width = 8.0f;
  float base = 0.0f;
  float height = 1.5f;
};

// Walls and a roof over a stretch of road.
struct TunnelData {
  GroundPose pose;
  float length = 30.0f;
  float width = 12.0f;
};

struct BossData {
  enum class Mode { Bridges, RampJumps };
  Mode mode = Mode::Bridges;
  float timeToCross = 10.0f;
};

// One endless piece of content/tracks.json. Its entry is its origin, driven along +Z; its far end
// `exit` is where the next piece's origin goes, and it leaves along +Z too, since pieces are
// placed without turning.
struct TrackData : StreetsData {
  std::string name;
  glm::vec3 exit{0.0f};
  glm::vec3 spawn{0.0f};                // the spawn trigger, across the road
  std::vector<glm::vec3> route;         // the way along, from the origin to `exit`
  std::optional<glm::vec3> checkpoint;  // across the road
  std::vector<glm::vec3> fuelCans;
  std::vector<TunnelData> tunnels;
  std::vector<DeckData> decks;
  std::vector<RampData> ramps;
  float groundWidth = 70.0f;
  std::vector<glm::vec2> gaps;  // stretches [from z, to z] with no ground, water below
  glm::vec3 groundColor{0.42f, 0.75f, 0.30f};
  std::optional<BossData> boss;
};

// Reads the track pieces. Throws ContentError naming the file, the piece and the field, also for a
// set that cannot start a road: no piece without a boss section, or such a piece without a checkpoint.
class TrackCatalog {
 public:
  static std::vector<TrackData> Load(const std::string& path);
};

}  // namespace game
