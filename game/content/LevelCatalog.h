#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A place on the ground and the way it faces: heading in degrees about +Y, 0 along +Z, 90 along +X.
struct GroundPose {
  glm::vec3 position{0.0f};
  float heading = 0.0f;
};

// The parking bay; `pose.heading` is the way a car parked in it faces. A reverse bay is backed into.
struct BayData {
  GroundPose pose;
  float width = 4.0f;
  float length = 6.5f;
  bool reverse = false;
};

struct HurdleData {
  enum class Kind { Cone, Barrel, Barrier, ParkedCar };
  Kind kind = Kind::Cone;
  GroundPose pose;
  glm::vec3 color{1.0f};
};

struct GateData {
  GroundPose pose;  // the car passes through along the heading
  float width = 10.0f;
};

struct TrafficData {
  std::vector<glm::vec3> route;
  float speed = 30.0f;  // km/h
  glm::vec3 color{1.0f};
};

struct RoadData {
  GroundPose pose;
  float length = 40.0f;
  float width = 10.0f;
};

struct BuildingData {
  GroundPose pose;
  float width = 10.0f;
  float depth = 8.0f;
  int floors = 3;
  glm::vec3 wall{1.0f};
  glm::vec3 roof{1.0f};
};

// A flat rectangle on the ground: a car park's asphalt, painted lines, a quay, a pond. Water is a
// hurdle: a car that rolls into it has gone over the edge.
struct PatchData {
  GroundPose pose;
  float width = 4.0f;
  float length = 4.0f;
  glm::vec3 color{1.0f};
  bool water = false;
};

// A solid strip standing on the ground: a fence, a yard wall, a hedge, a quay's edge stones.
struct WallData {
  GroundPose pose;  // the wall runs along the heading
  float length = 10.0f;
  float height = 1.2f;
  float thickness = 0.3f;
  glm::vec3 color{1.0f};
};

// A solid prop that is scenery rather than a hurdle.
struct PropData {
  enum class Kind { Container, Crate, Bollard, Bench, Bin, Planter };
  Kind kind = Kind::Crate;
  GroundPose pose;
  glm::vec3 color{1.0f};
};

// Streets, houses and obstacles, as levels and endless pieces both carry them.
struct StreetsData {
  std::vector<HurdleData> hurdles;
  std::vector<RoadData> roads;
  std::vector<BuildingData> buildings;
  std::vector<glm::vec3> trees;
  std::vector<glm::vec3> pines;
  std::vector<GroundPose> lamps;
  std::vector<PatchData> patches;
  std::vector<WallData> walls;
  std::vector<PropData> props;
};

// The light and air of a level: sky, sun, ambient light and fog, and whether it is night (lamps
// and headlights lit, windows glowing) or snowing.
struct LookData {
  glm::vec3 skyTop{0.30f, 0.58f, 0.93f};
  glm::vec3 skyHorizon{0.78f, 0.89f, 0.98f};
  glm::vec3 ambientSky{0.64f, 0.69f, 0.78f};
  glm::vec3 ambientGround{0.50f, 0.47f, 0.42f};
  glm::vec3 fogColor{0.78f, 0.88f, 0.97f};
  float fogDensity = 0.006f;
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 0.8f;
  float sunPitch = 52.0f;  // degrees below the horizon the light comes down at
  float sunYaw = -35.0f;
  bool shadows = true;
  bool night = false;
  bool snow = false;
};

// One level of content/levels.json: its rules, its route and its scenery.
struct LevelData : StreetsData {
  std::string name;
  float time = 100.0f;
  int coinReward = 3000;
  GroundPose start;
  BayData bay;
  std::optional<GroundPose> destination;  // a drop-off volume that ends the level on contact
  std::vector<glm::vec3> waypoints;       // the guide arrow's markers, in driving order
  std::vector<glm::vec3> checkpoints;
  std::vector<glm::vec3> fuelCans;
  std::vector<GateData> gates;
  std::vector<TrafficData> traffic;
  float groundSize = 200.0f;
  glm::vec3 groundColor{0.4f, 0.7f, 0.3f};
  LookData look;
};

class JsonFields;
// Readers shared by the content files: a pose {"at": [x, z], "heading": degrees}, and the optional
// lists "hurdles", "roads", "buildings", "trees", "pines", "lamps", "patches", "walls" and "props"
// of an entry.
GroundPose ReadPose(const JsonFields& f);
void ReadStreets(const JsonFields& f, StreetsData& out);

// Reads the levels file. Throws ContentError naming the file, the level and the field.
class LevelCatalog {
 public:
  static std::vector<LevelData> Load(const std::string& path);
};

}  // namespace game
